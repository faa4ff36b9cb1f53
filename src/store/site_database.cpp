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

QString tableName(SiteDatabase::UrlTable table)
{
    return table == SiteDatabase::UrlTable::Liste ? QStringLiteral("liste") : QStringLiteral("blanche");
}

// The value at the start of a stored address, or anywhere in it, with whatever follows.
QString urlPattern(SiteDatabase::UrlMatch match, const QString& value)
{
    return (match == SiteDatabase::UrlMatch::Contains ? QStringLiteral("*") : QString()) + value +
           QLatin1Char('*');
}

} // namespace

Result<std::unique_ptr<SiteDatabase>> SiteDatabase::open(const QString& path)
{
    auto connection = SqliteConnection::open(path, SqliteConnection::Mode::OpenExisting);
    if (!connection.ok())
        return Result<std::unique_ptr<SiteDatabase>>::failure(connection.error());
    return std::unique_ptr<SiteDatabase>(new SiteDatabase(path, std::move(connection.value())));
}

SiteDatabase::SiteDatabase(const QString& path, std::shared_ptr<SqliteConnection> connection)
    : m_connection(std::move(connection))
    , m_dataVersion(m_connection->dataVersion())
    , m_listeIndex(path, tableName(UrlTable::Liste))
    , m_blancheIndex(path, tableName(UrlTable::Blanche))
{
    const Status watched = m_connection->watchWrites(
        {tableName(UrlTable::Liste), tableName(UrlTable::Blanche)}, [this](const QString& table) {
            index(table == tableName(UrlTable::Liste) ? UrlTable::Liste : UrlTable::Blanche).changed();
        });
    // Without word of our own writes an index could go out of step unseen: the tables answer.
    if (!watched.ok()) {
        m_listeIndex.changed();
        m_blancheIndex.changed();
    }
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
    return QueryCursor::open(m_connection,
                             QStringLiteral("SELECT * FROM %1 WHERE url_like(?1, URL)").arg(tableName(table)),
                             {urlPattern(match, value)});
}

Result<bool> SiteDatabase::anyUrl(UrlTable table, UrlMatch match, const QString& value)
{
    if (!m_connection->isOpen())
        return Result<bool>::failure(kClosedDatabaseError);
    if (const UrlIndex* inStep = index(table).inStep())
        return inStep->anyMatching(LikePattern(urlPattern(match, value)));
    Statement any(
        *m_connection,
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE url_like(?1, URL))").arg(tableName(table)));
    any.bind(1, urlPattern(match, value));
    if (!any.step())
        return Result<bool>::failure(any.error());
    return any.column(0).toBool();
}

void SiteDatabase::keepUrlIndexesInStep()
{
    const std::optional<qint64> version = m_connection->dataVersion();
    if (!version)
        return;
    if (version != m_dataVersion) {
        m_dataVersion = version;
        m_listeIndex.changed();
        m_blancheIndex.changed();
    }
    m_listeIndex.keepUp();
    m_blancheIndex.keepUp();
}

bool SiteDatabase::urlIndexInStep(UrlTable table) const
{
    return (table == UrlTable::Liste ? m_listeIndex : m_blancheIndex).inStep() != nullptr;
}

void SiteDatabase::Close()
{
    m_connection->close();
}
