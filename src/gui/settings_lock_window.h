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

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* changeCodeButton;
    // Counts down in Label1 while wrong codes make the entries wait.
    QTimer* codeWaitTimer;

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

    FilterSession& m_session;
    SystemServices m_services;
};
