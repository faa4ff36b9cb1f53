// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/site_schema.h"

#include "store/sqlite_connection.h"

#include <initializer_list>
#include <iterator>
#include <optional>

namespace {

// What each version adds to the one before it; the position in the list is the version.
//
// 1: the three address tables and the settings record. Their key is named PK_url; SQLite keeps
// constraint names per table, so all three can carry the same name. NOCASE makes the key, the
// seek and the ordering ignore letter case.
//
// 2: the imported category lists, apart from the black list. Entries are stored in the one form
// pages are compared in, so they are compared byte for byte; the key keeps each entry once per
// category and list, and the index on the entry makes a page's lookup a few point lookups.
const std::initializer_list<const char*> kVersions[] = {
    {
        "CREATE TABLE liste (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))",
        "CREATE TABLE blanche (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))",
        "CREATE TABLE Favoris (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))",
        "CREATE TABLE parametre (nvctr INTEGER, popup INTEGER, blanche INTEGER)",
        "INSERT INTO parametre (nvctr, popup, blanche) VALUES (3, 1, 0)",
    },
    {
        "CREATE TABLE categorie (nom TEXT NOT NULL, domaine INTEGER NOT NULL, URL TEXT NOT NULL, "
        "CONSTRAINT PK_categorie PRIMARY KEY (nom, domaine, URL)) WITHOUT ROWID",
        "CREATE INDEX categorie_url ON categorie (URL, domaine)",
    },
};

std::optional<int> versionOf(const SqliteConnection& connection)
{
    Statement version(connection, QStringLiteral("PRAGMA user_version"));
    if (!version.step())
        return std::nullopt;
    return version.column(0).toInt();
}

Status failed(const QString& why)
{
    return Status::failure(QStringLiteral("The site database cannot be brought up to date: %1").arg(why));
}

} // namespace

const int kSiteSchemaVersion = static_cast<int>(std::size(kVersions));

Status upgradeSiteSchema(SqliteConnection& connection)
{
    const std::optional<int> found = versionOf(connection);
    if (!found)
        return failed(connection.lastError());
    if (*found >= kSiteSchemaVersion)
        return Status::success();

    // Taken for writing at once, and the version read again: another program may have brought
    // the file up to date meanwhile.
    if (const Status begun = connection.execute(QStringLiteral("BEGIN IMMEDIATE")); !begun.ok())
        return failed(begun.error());
    const auto givenUp = [&](const QString& why) {
        connection.execute(QStringLiteral("ROLLBACK"));
        return failed(why);
    };
    const std::optional<int> version = versionOf(connection);
    if (!version)
        return givenUp(connection.lastError());
    if (*version >= kSiteSchemaVersion) {
        connection.execute(QStringLiteral("ROLLBACK"));
        return Status::success();
    }
    for (int next = *version; next < kSiteSchemaVersion; ++next) {
        for (const char* statement : kVersions[next]) {
            if (const Status done = connection.execute(QString::fromUtf8(statement)); !done.ok())
                return givenUp(done.error());
        }
    }
    // A pragma takes no bound value; the number is ours.
    if (const Status set =
            connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(kSiteSchemaVersion));
        !set.ok())
        return givenUp(set.error());
    if (const Status committed = connection.execute(QStringLiteral("COMMIT")); !committed.ok())
        return givenUp(committed.error());
    return Status::success();
}
