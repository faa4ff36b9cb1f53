// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/system_services.h"

#include <QWidget>

class FilterSession;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The parent's lock: quitting and unlocking the settings both need the secret code.
class Form2 : public QWidget {
    Q_OBJECT

public:
    Form2(FilterSession& session, SystemServices services, QWidget* parent = nullptr);

signals:
    // The editors outlive this dialog, so the main window opens them.
    void blackListAsked();
    void whiteListAsked();
    void programsEditorAsked();

private:
    void Form_Load();
    void Command1_Click();
    void Command4_Click();
    void openListEditor();
    void changeSecretCode();
    void showLockState();
    // Shows how long entries of the code are refused, or the prompt; true while they are.
    bool showCodeWait();

    struct Controls {
        QLabel* Label1 = nullptr;
        QLineEdit* Text1 = nullptr;
        QPushButton* Command1 = nullptr;
        QPushButton* Command2 = nullptr;
        QPushButton* Command3 = nullptr;
        QPushButton* Command4 = nullptr;
        QPushButton* Command5 = nullptr;
        QPushButton* changeCodeButton = nullptr;
        // Counts down in Label1 while wrong codes make the entries wait.
        QTimer* codeWaitTimer = nullptr;
    };
    Controls m_controls;
    FilterSession& m_session;
    SystemServices m_services;
};
