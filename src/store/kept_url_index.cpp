// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/kept_url_index.h"

#include "store/sqlite_connection.h"

#include <exception>

KeptUrlIndex::KeptUrlIndex(const QString& databasePath, const QString& table)
    : KeptIndex([databasePath, table] { return build(databasePath, table); })
{
}

std::shared_ptr<const UrlIndex> KeptUrlIndex::build(const QString& databasePath, const QString& table)
{
    try {
        auto connection = SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
        if (!connection.ok())
            return nullptr;
        // The sizes first, so that the rows go straight into the index's arrays, each allocated
        // once: a list of every address read beforehand would hold it all a second time, in many
        // small blocks that the builder thread's heap keeps after the build.
        const QString name = quotedIdentifier(table);
        Statement sizes(
            *connection.value(),
            QStringLiteral("SELECT count(*), total(length(CAST(URL AS BLOB))) FROM %1").arg(name));
        if (!sizes.step())
            return nullptr;
        UrlIndex::Builder builder(sizes.column(0).toULongLong(), sizes.column(1).toULongLong());
        Statement rows(*connection.value(), QStringLiteral("SELECT URL FROM %1").arg(name));
        while (rows.step())
            builder.add(rows.columnText(0));
        if (rows.failed())
            return nullptr;
        return std::make_shared<const UrlIndex>(std::move(builder).finish());
    } catch (const std::exception&) {
        // Too large a list, or too little memory: the table itself still answers.
        return nullptr;
    }
}
