// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/editors/list_editor_window.h"

// The favourite sites, reachable without the secret code, each opened in a new browser window
// that the filter judges like any other.
class Form14 final : public ListEditorWindow {
    Q_OBJECT

public:
    Form14(FilterSession& session, SystemServices services, QWidget* parent = nullptr);

private:
    void Command3_Click();

    struct Controls {
        QPushButton* Command3 = nullptr;
    };
    Controls m_controls;
};
