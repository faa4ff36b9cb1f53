// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/rule_changes.h"

#include "session/address_list_editor.h"
#include "store/address_rows.h"
#include "store/settings_store.h"
#include "store/sqlite_connection.h"
#include "store/table_cursor.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

bool isAddressTable(const QString& table)
{
    return table == QLatin1String("liste") || table == QLatin1String("blanche") ||
           table == QLatin1String("Favoris");
}

// Opens a cursor on one table of the account's site database, for one change, and closes both.
Status onTable(const DataFolder& rules, const QString& table,
               const std::function<Status(TableCursor&)>& change)
{
    auto connection = SqliteConnection::open(rules.sitesDatabase(), SqliteConnection::Mode::OpenExisting);
    if (!connection.ok())
        return Status::failure(connection.error());
    auto cursor = TableCursor::open(connection.value(), table);
    if (!cursor.ok())
        return Status::failure(cursor.error());
    const Status done = change(*cursor.value());
    cursor.value()->Close();
    return done;
}

} // namespace

Result<QString> addressToList(const QString& table, const QString& address)
{
    if (!isAddressTable(table))
        return Result<QString>::failure(QStringLiteral("There is no list \"%1\".").arg(table));
    const QString stored = AddressListEditor::storedForm(address);
    if (stored.isEmpty())
        return Result<QString>::failure(QStringLiteral("An empty address cannot be listed."));
    return stored;
}

Status addListedAddress(const DataFolder& rules, const QString& table, const QString& address)
{
    const Result<QString> stored = addressToList(table, address);
    if (!stored.ok())
        return Status::failure(stored.error());
    return onTable(rules, table, [&](TableCursor& cursor) { return addAddressRow(cursor, stored.value()); });
}

Status removeListedAddress(const DataFolder& rules, const QString& table, const QString& address)
{
    if (!isAddressTable(table))
        return Status::failure(QStringLiteral("There is no list \"%1\".").arg(table));
    return onTable(rules, table, [&](TableCursor& cursor) {
        const Result<bool> found = seekAddressRow(cursor, address);
        if (!found.ok())
            return Status::failure(found.error());
        if (!found.value())
            return Status::failure(QStringLiteral("The list does not hold %1.").arg(address));
        return cursor.Delete();
    });
}

Result<int> ruleSettingValue(const QString& field, const QVariant& value)
{
    // The settings the windows change, each with the values its control can give.
    static const struct {
        QLatin1String field;
        int lowest;
        int highest;
    } kSettings[] = {
        {QLatin1String("nvctr"), 1, 3}, {QLatin1String("popup"), 0, 1}, {QLatin1String("blanche"), 0, 1}};
    bool whole = false;
    const int number = value.toInt(&whole);
    const bool known = std::any_of(std::begin(kSettings), std::end(kSettings), [&](const auto& setting) {
        return setting.field == field && whole && number >= setting.lowest && number <= setting.highest;
    });
    if (!known)
        return Result<int>::failure(
            QStringLiteral("The setting %1 cannot take the value %2.").arg(field, value.toString()));
    return number;
}

Status storeRuleSetting(const DataFolder& rules, const QString& field, const QVariant& value)
{
    const Result<int> number = ruleSettingValue(field, value);
    if (!number.ok())
        return Status::failure(number.error());
    return onTable(rules, QStringLiteral("parametre"),
                   [&](TableCursor& cursor) { return storeSettingOn(cursor, field, number.value()); });
}
