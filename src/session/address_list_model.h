// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>

// The addresses a list editor shows, one a row under a one-column header. Rows only ever come at
// the end, a slice at a time, or all go at once.
class AddressListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit AddressListModel(QString header, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QString& header() const { return m_header; }
    QString address(int row) const;
    void append(const QStringList& addresses);
    void clear();

private:
    QString m_header;
    QStringList m_addresses;
};
