// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/address_list_model.h"

AddressListModel::AddressListModel(QString header, QObject* parent)
    : QAbstractListModel(parent)
    , m_header(std::move(header))
{
}

int AddressListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_addresses.size());
}

QVariant AddressListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_addresses.size() || index.column() != 0)
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return m_addresses.at(index.row());
    return {};
}

QVariant AddressListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_header;
    return {};
}

QString AddressListModel::address(int row) const
{
    return row >= 0 && row < m_addresses.size() ? m_addresses.at(row) : QString();
}

void AddressListModel::append(const QStringList& addresses)
{
    if (addresses.isEmpty())
        return;
    const int first = static_cast<int>(m_addresses.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(addresses.size()) - 1);
    m_addresses.append(addresses);
    endInsertRows();
}

void AddressListModel::clear()
{
    beginResetModel();
    // The memory of a long list goes back at once, not at the next listing.
    m_addresses = QStringList();
    endResetModel();
}
