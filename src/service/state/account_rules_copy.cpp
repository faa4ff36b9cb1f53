// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/state/account_rules_copy.h"

#include "blocker/program_list.h"
#include "core/text_file.h"
#include "planning/plan_file.h"
#include "store/data_folder.h"
#include "store/sqlite_connection.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A table of the account's database whose rows are taken: its columns, each of the one type a
// row must hold there, so that nothing but plain values passes.
struct TakenTable {
    const char* name;
    const char* columns;
    const char* placeholders;
    const char* plainValues;
};

const TakenTable kTakenTables[] = {
    {"liste", "URL", "?", "typeof(URL) = 'text'"},
    {"blanche", "URL", "?", "typeof(URL) = 'text'"},
    {"Favoris", "URL", "?", "typeof(URL) = 'text'"},
    {"categorie", "nom, domaine, URL", "?, ?, ?",
     "typeof(nom) = 'text' AND typeof(domaine) = 'integer' AND typeof(URL) = 'text'"},
};

// The file, whose text ends with the CR LF its writer adds again.
QString withoutTheLastLineEnd(QString text)
{
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

// Reads the account's file as the account into a scratch file of the service's, gives it to
// `take`, and removes it; a file the account does not have is nothing to take.
Status takeFile(const UserAccount& account, const UserAccounts& accounts, const QString& from,
                const QString& scratch, const std::function<Status(const QString& copy)>& take)
{
    if (!QFileInfo::exists(from))
        return Status::success();
    QFile::remove(scratch);
    Status taken = accounts.copyFileAs(account, from, scratch);
    if (taken.ok())
        taken = take(scratch);
    QFile::remove(scratch);
    return taken;
}

Status failedToRead(const QString& from, const QString& why)
{
    return Status::failure(
        QStringLiteral("The site database %1 of the account's own folder cannot be read (%2): remove it to "
                       "manage the account from the delivered rules.")
            .arg(from, why));
}

bool isPlainTable(const SqliteConnection& database, const char* name)
{
    Statement table(database,
                    QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? AND "
                                   "sql NOT LIKE 'CREATE VIRTUAL%'"));
    table.bind(1, QString::fromLatin1(name));
    return table.step();
}

// The rows of the account's database that are the parent's rules, into the service's.
Status takeRows(const QString& from, const QString& copy, const DataFolder& target)
{
    Result<std::shared_ptr<SqliteConnection>> opened =
        SqliteConnection::open(copy, SqliteConnection::Mode::OpenExisting);
    if (!opened.ok())
        return failedToRead(from, opened.error());
    SqliteConnection& theirs = *opened.value();
    // Read, never written, and no function of the file's own schema runs.
    for (const char* pragma : {"PRAGMA query_only = ON", "PRAGMA trusted_schema = OFF"}) {
        if (const Status set = theirs.execute(QString::fromLatin1(pragma)); !set.ok())
            return failedToRead(from, set.error());
    }
    Result<std::shared_ptr<SqliteConnection>> made =
        SqliteConnection::open(target.sitesDatabase(), SqliteConnection::Mode::OpenExisting);
    if (!made.ok())
        return Status::failure(made.error());
    SqliteConnection& ours = *made.value();
    if (const Status begun = ours.execute(QStringLiteral("BEGIN")); !begun.ok())
        return begun;
    for (const TakenTable& table : kTakenTables) {
        // A view or a virtual table under a table's name is no list of the parent's.
        if (!isPlainTable(theirs, table.name))
            continue;
        Statement rows(theirs, QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3")
                                   .arg(QLatin1String(table.columns), QLatin1String(table.name),
                                        QLatin1String(table.plainValues)));
        Statement add(ours, QStringLiteral("INSERT OR IGNORE INTO \"%1\" (%2) VALUES (%3)")
                                .arg(QLatin1String(table.name), QLatin1String(table.columns),
                                     QLatin1String(table.placeholders)));
        if (!rows.prepared())
            return failedToRead(from, rows.error());
        while (rows.step()) {
            for (int column = 0; column < rows.columnCount(); ++column)
                add.bind(column + 1, rows.column(column));
            add.step();
            if (add.failed())
                return Status::failure(add.error());
            add.reset();
        }
        if (rows.failed())
            return failedToRead(from, rows.error());
    }
    if (isPlainTable(theirs, "parametre")) {
        Statement settings(theirs,
                           QStringLiteral("SELECT nvctr, popup, blanche FROM parametre WHERE typeof(nvctr) = "
                                          "'integer' AND typeof(popup) = 'integer' AND typeof(blanche) = "
                                          "'integer' LIMIT 1"));
        if (settings.step()) {
            Statement store(ours, QStringLiteral("UPDATE parametre SET nvctr = ?, popup = ?, blanche = ?"));
            for (int column = 0; column < 3; ++column)
                store.bind(column + 1, settings.column(column));
            store.step();
            if (store.failed())
                return Status::failure(store.error());
        } else if (settings.failed()) {
            return failedToRead(from, settings.error());
        }
    }
    return ours.execute(QStringLiteral("COMMIT"));
}

} // namespace

Status copyAccountsRules(const UserAccount& account, const QString& own, const DataFolder& target,
                         const UserAccounts& accounts)
{
    const DataFolder from(own);
    const QString scratch = target.path() + QStringLiteral("/.account-copy");
    if (Status rows =
            takeFile(account, accounts, from.sitesDatabase(), scratch,
                     [&](const QString& copy) { return takeRows(from.sitesDatabase(), copy, target); });
        !rows.ok())
        return rows;
    if (Status plan =
            takeFile(account, accounts, from.planFile(), scratch,
                     [&](const QString& copy) -> Status {
                         const Result<QString> text = readSmallTextFile(copy);
                         if (!text.ok())
                             return Status::failure(from.planFile() + QLatin1Char(' ') + text.error());
                         return writePlan(target.planFile(), withoutTheLastLineEnd(text.value()));
                     });
        !plan.ok())
        return plan;
    return takeFile(account, accounts, from.programFile(), scratch, [&](const QString& copy) -> Status {
        const Result<QString> text = ReadProgramListToEdit(copy);
        if (!text.ok())
            return Status::failure(from.programFile() + QLatin1Char(' ') + text.error());
        return WriteProgramList(target.programFile(), withoutTheLastLineEnd(text.value()));
    });
}
