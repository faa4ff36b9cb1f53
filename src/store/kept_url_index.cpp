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
        Statement rows(*connection.value(),
                       QStringLiteral("SELECT URL FROM %1").arg(quotedIdentifier(table)));
        QStringList addresses;
        while (rows.step())
            addresses << rows.column(0).toString();
        if (rows.failed())
            return nullptr;
        return std::make_shared<const UrlIndex>(addresses);
    } catch (const std::exception&) {
        // Too large a list, or too little memory: the table itself still answers.
        return nullptr;
    }
}
