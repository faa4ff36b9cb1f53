// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// An account of the computer that can log in, as the console lists it.
struct LocalAccount {
    QString name;
    // In a group that may run anything as root: no service can hold it.
    bool mayBecomeRoot = false;
};

// The console's first page: every account that can log in, what the service knows of each, and
// the parent's ways to protect one, to stop, and to choose its secret code.
class ChildrenPage : public QWidget {
    Q_OBJECT

public:
    // Asks the parent for a new code, twice; nothing when they gave up.
    using AskCode = std::function<std::optional<QString>(const QString& account)>;

    ChildrenPage(QList<LocalAccount> accounts, ParentsService& service, AskCode askCode,
                 QWidget* parent = nullptr);

    // Asks the service again for every account.
    void refresh();

signals:
    // A service call came back; for the tests, and for the window's busy pointer.
    void answered();

private:
    void showStatus(int row, const Result<ChildStatus>& status);
    void protectChosen();
    void stopProtectingChosen();
    void chooseCode();
    // Asks the parent for the account's code, and has the service keep it.
    void askCodeOf(const QString& account);
    // The account of the chosen row; empty when none is chosen.
    QString chosenAccount() const;
    void showChoice();
    void say(const QString& text);

    QList<LocalAccount> m_accounts;
    ParentsService& m_service;
    AskCode m_askCode;
    QTableWidget* m_table;
    QPushButton* m_protect;
    QPushButton* m_stop;
    QPushButton* m_code;
    QLabel* m_said;
    QList<bool> m_managed;
};
