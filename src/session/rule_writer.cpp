// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/rule_writer.h"

#include "blocker/program_list.h"
#include "core/overloaded.h"
#include "planning/plan_file.h"
#include "planning/week_limits.h"
#include "session/address_list_editor.h"
#include "store/address_rows.h"
#include "store/own_sites.h"
#include "store/settings_store.h"
#include "store/sqlite_connection.h"

RuleWriter::RuleWriter(DataFolder rules, TableOpener tables)
    : m_rules(std::move(rules))
    , m_tables(std::move(tables))
{
}

RuleWriter::RuleWriter(const DataFolder& rules)
    : RuleWriter(rules, tablesOf(rules.sitesDatabase()))
{
}

RuleWriter::TableOpener RuleWriter::tablesOf(const QString& file)
{
    return [file](const QString& table) {
        auto connection = SqliteConnection::open(file, SqliteConnection::Mode::OpenExisting);
        if (!connection.ok())
            return Result<std::unique_ptr<TableCursor>>::failure(connection.error());
        return TableCursor::open(connection.value(), table);
    };
}

Status RuleWriter::onTable(const QString& table, const std::function<Status(TableCursor&)>& change) const
{
    auto cursor = m_tables(table);
    if (!cursor.ok())
        return Status::failure(cursor.error());
    const Status done = change(*cursor.value());
    cursor.value()->Close();
    return done;
}

Status RuleWriter::apply(const RuleChange& change) const
{
    if (const Status valid = checkRuleChange(change); !valid.ok())
        return valid;
    return std::visit(
        Overloaded{
            [this](const rule_change::AddAddress& add) {
                return onTable(tableOf(add.list), [&](TableCursor& cursor) {
                    return addAddressRow(cursor, AddressListEditor::storedForm(add.address));
                });
            },
            [this](const rule_change::RemoveAddress& remove) {
                return onTable(tableOf(remove.list), [&](TableCursor& cursor) {
                    const Result<bool> found = seekAddressRow(cursor, remove.address);
                    if (!found.ok())
                        return Status::failure(found.error());
                    if (!found.value())
                        return Status::failure(
                            QStringLiteral("The list does not hold %1.").arg(remove.address));
                    return cursor.Delete();
                });
            },
            [this](const rule_change::StoreSetting& store) {
                return onTable(QStringLiteral("parametre"), [&](TableCursor& cursor) {
                    return storeSettingOn(cursor, fieldOf(store.setting), store.value);
                });
            },
            [this](const rule_change::WritePlan& plan) {
                return writePlan(m_rules.planFile(), plan.entries);
            },
            [this](const rule_change::WritePrograms& programs) {
                return WriteProgramList(m_rules.programFile(), programs.text);
            },
            [this](const rule_change::AddProgramTitle& title) {
                const QString file = m_rules.programFile();
                return AppendProgramTitle(file, title.title)
                           ? Status::success()
                           : Status::failure(QStringLiteral("The title could not be added to %1.").arg(file));
            },
            [this](const rule_change::SetDailyLimit& limit) {
                return WeekLimits::write(m_rules.settingsFile(), {}, limit.minutes);
            },
            [this](const rule_change::AddWholeSite& add) {
                return addOwnSite(m_rules.sitesDatabase(), add.site);
            },
            [this](const rule_change::RemoveWholeSite& remove) {
                return removeOwnSite(m_rules.sitesDatabase(), remove.site);
            },
        },
        change);
}
