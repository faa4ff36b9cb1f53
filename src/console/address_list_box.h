// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// One address list of a child on the Web page: its entries as the service keeps them, a field to
// type a new one, and the buttons to add it and to remove the chosen entry. A list that can stop
// whole sites offers, for a bare domain typed, the choice between the address as typed and the
// whole site with its subdomains.
class AddressListBox : public QWidget {
    Q_OBJECT

public:
    // `listName` names the list for the controls that show no text of their own.
    AddressListBox(const QString& listName, bool offersWholeSites, QWidget* parent = nullptr);

    // The list's entries, then the whole sites it stops; what was typed stays.
    void show(const QStringList& addresses, const QStringList& wholeSites = {});
    // Empties the field once its entry is in the list.
    void clearTyped();

signals:
    void addAsked(const QString& typed, bool wholeSite);
    void removeAsked(const QString& entry, bool wholeSite);

private:
    void offerChoiceFor(const QString& typed);
    void askAdd();
    void askRemove();

    bool m_offersWholeSites;
    QListWidget* m_entries;
    QLineEdit* m_typed;
    QRadioButton* m_asTyped;
    QRadioButton* m_wholeSite;
    QLabel* m_difference;
    QPushButton* m_add;
    QPushButton* m_remove;
};
