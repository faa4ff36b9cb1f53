// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The console's page of a school's or a family's computers: the central server this one follows
// (whether it answers, when the rules were last copied from it, the usage it has yet to get),
// joining a group with an invitation, and leaving the server.
class ComputersPage : public QWidget {
    Q_OBJECT

public:
    ComputersPage(ParentsService& service, QWidget* parent = nullptr);

    // Asks the service again what the computer follows.
    void refresh();

signals:
    // A service call came back; for the tests.
    void answered();

private:
    void showStatus(const CentralServerStatus& status);
    void join();
    void leave();
    void say(const QString& text);

    ParentsService& m_service;
    QLabel* m_server;
    QLabel* m_lastCopy;
    QLabel* m_queued;
    QLabel* m_groups;
    QPlainTextEdit* m_invitation;
    QPushButton* m_join;
    QPushButton* m_leave;
    QLabel* m_said;
};
