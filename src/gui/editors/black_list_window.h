// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/editors/list_editor_window.h"

// The black list editor: the table the page verdict consults, far too long to list at each
// opening, so it lists only when asked, counts as it goes, can be stopped and searched by the
// start of an address.
class Form4 final : public ListEditorWindow {
    Q_OBJECT

public:
    Form4(FilterSession& session, SystemServices services, QWidget* parent = nullptr);

private:
    void Command3_Click();
    void Command4_Click();
    void importCategories();

    struct Controls {
        QLabel* Label2 = nullptr;
        QPushButton* Command3 = nullptr;
        QPushButton* Command4 = nullptr;
        QPushButton* importButton = nullptr;
    };
    Controls m_controls;
};
