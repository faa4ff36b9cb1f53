// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/system_services.h"

#include <QWidget>

class FilterSession;
class QPlainTextEdit;
class QPushButton;

// The prohibited-programs list as free text: the parent types, changes or removes window titles
// at will, and "Save" puts the list in force at once.
class Form7 : public QWidget {
    Q_OBJECT

public:
    Form7(FilterSession& session, SystemServices services, QWidget* parent = nullptr);

private:
    void Form_Load();
    // The list as it stands in the box, in the file's own characters.
    QString listText() const;
    void Command1_Click();
    void showError(const QString& text);

    struct Controls {
        QPlainTextEdit* Text1 = nullptr;
        QPushButton* Command1 = nullptr;
    };
    Controls m_controls;
    FilterSession& m_session;
    SystemServices m_services;
    // Why the file could not be shown when the window opened; nothing is saved over it then.
    QString m_unreadable;
};
