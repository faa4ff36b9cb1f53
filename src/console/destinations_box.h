// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <QWidget>

class AddressListBox;
class QLabel;

// The sites a protected child's programs other than its browser may reach (a game's server, the
// school's site), on the Web page: the list as the service keeps it, a field to add one and a
// button to take one back, under a line that says how the child's network stands.
class DestinationsBox : public QWidget {
    Q_OBJECT

public:
    explicit DestinationsBox(ParentsService& service, QWidget* parent = nullptr);

    // Asks the service for the network of `account`; none when no child is chosen.
    void showDestinationsOf(const QString& account);

signals:
    // What the service answered, for the page's line of answers.
    void said(const QString& text);
    // A service call came back; for the tests.
    void answered();

private:
    void showNetwork(const ChildNetwork& network);
    void afterChange(const Status& done, const QString& madeText);

    ParentsService& m_service;
    QString m_account;
    QLabel* m_state;
    AddressListBox* m_list;
};
