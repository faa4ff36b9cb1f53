// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "session/rule_change.h"
#include "store/data_folder.h"
#include "store/table_cursor.h"

#include <functional>
#include <memory>

// Writes a parent's changes into a folder of rules: Sentrel's own data folder in an account that
// keeps its rules, or the copy the system service keeps of a managed account's. Each change is
// checked first (checkRuleChange); the address lists and the settings are written through a cursor
// on their table, the plan, the programs and the time limit into their files.
class RuleWriter {
public:
    // A cursor on a table of the folder's site database, for one change.
    using TableOpener = std::function<Result<std::unique_ptr<TableCursor>>(const QString& table)>;

    // Writes the site database through `tables`: Sentrel's own connection, so that its filter
    // hears of each change at once.
    RuleWriter(DataFolder rules, TableOpener tables);
    // Writes the site database through a connection of its own to the folder's file, opened for
    // each change and closed after it: what the service does, which holds no file open between
    // changes.
    explicit RuleWriter(const DataFolder& rules);

    // Cursors of a connection of their own to the site database `file`, one for each change.
    static TableOpener tablesOf(const QString& file);

    Status apply(const RuleChange& change) const;

private:
    Status onTable(const QString& table, const std::function<Status(TableCursor&)>& change) const;

    DataFolder m_rules;
    TableOpener m_tables;
};
