#include "store/site_database.h"

#include <QFileInfo>

namespace {

// The key of each address table is named PK_url; SQLite keeps constraint names per table, so
// all three tables can carry the same name. NOCASE makes the key, the seek and the ordering
// ignore letter case.
const char* const kSchema[] = {
    "CREATE TABLE liste (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))",
    "CREATE TABLE blanche (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))",
    "CREATE TABLE Favoris (URL TEXT NOT NULL COLLATE NOCASE, CONSTRAINT PK_url PRIMARY KEY (URL))",
    "CREATE TABLE parametre (nvctr INTEGER, popup INTEGER, blanche INTEGER)",
    "INSERT INTO parametre (nvctr, popup, blanche) VALUES (3, 1, 0)",
    "PRAGMA user_version = 1",
};

} // namespace

Result<std::unique_ptr<SiteDatabase>> SiteDatabase::open(const QString& path)
{
    auto connection = SqliteConnection::open(path, SqliteConnection::Mode::OpenExisting);
    if (!connection.ok())
        return Result<std::unique_ptr<SiteDatabase>>::failure(connection.error());
    return std::unique_ptr<SiteDatabase>(new SiteDatabase(std::move(connection.value())));
}

Status SiteDatabase::create(const QString& path)
{
    if (QFileInfo::exists(path))
        return Status::failure(QStringLiteral("%1 already exists.").arg(path));
    auto connection = SqliteConnection::open(path, SqliteConnection::Mode::Create);
    if (!connection.ok())
        return Status::failure(connection.error());
    SqliteConnection& db = *connection.value();
    if (Status begun = db.execute(QStringLiteral("BEGIN")); !begun.ok())
        return begun;
    for (const char* statement : kSchema) {
        if (Status done = db.execute(QString::fromUtf8(statement)); !done.ok())
            return done;
    }
    return db.execute(QStringLiteral("COMMIT"));
}

Result<std::unique_ptr<TableCursor>> SiteDatabase::OpenRecordset(const QString& table)
{
    return TableCursor::open(m_connection, table);
}

Result<std::unique_ptr<QueryCursor>> SiteDatabase::selectUrls(UrlTable table, UrlMatch match,
                                                              const QString& value)
{
    const QString tableName = table == UrlTable::Liste ? QStringLiteral("liste") : QStringLiteral("blanche");
    const QString pattern =
        (match == UrlMatch::Contains ? QStringLiteral("*") : QString()) + value + QLatin1Char('*');
    return QueryCursor::open(
        m_connection, QStringLiteral("SELECT * FROM %1 WHERE url_like(?1, URL)").arg(tableName), {pattern});
}

void SiteDatabase::Close()
{
    m_connection->close();
}
