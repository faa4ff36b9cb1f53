// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/site_database.h"

#include "store/category_table.h"
#include "store/site_schema.h"

#include <QFileInfo>
#include <QFileSystemWatcher>

namespace {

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
    if (const Status upgraded = upgradeSiteSchema(*connection.value()); !upgraded.ok())
        return Result<std::unique_ptr<SiteDatabase>>::failure(upgraded.error());
    return std::unique_ptr<SiteDatabase>(new SiteDatabase(path, std::move(connection.value())));
}

SiteDatabase::SiteDatabase(const QString& path, std::shared_ptr<SqliteConnection> connection)
    : m_path(path)
    , m_connection(std::move(connection))
    , m_dataVersion(m_connection->dataVersion())
    , m_file(identityOf(path))
    , m_listeIndex(path, tableName(UrlTable::Liste))
    , m_blancheIndex(path, tableName(UrlTable::Blanche))
    , m_categoryIndex([path] { return buildCategoryIndex(path); })
{
    followOwnWrites();
}

void SiteDatabase::followOwnWrites()
{
    const QString liste = tableName(UrlTable::Liste);
    const QString blanche = tableName(UrlTable::Blanche);
    const Status watched =
        m_connection->watchWrites({liste, blanche, kCategoryTable}, [=, this](const QString& table) {
            if (table == liste)
                m_listeIndex.changed();
            else if (table == blanche)
                m_blancheIndex.changed();
            else
                m_categoryIndex.changed();
        });
    // Without word of our own writes an index could go out of step unseen: the tables answer.
    if (!watched.ok())
        allTablesChanged();
}

bool SiteDatabase::takeAFileThatReplacedOurs()
{
    const std::optional<FileIdentity> now = identityOf(m_path);
    if (!m_connection->isOpen() || !now || now == m_file)
        return true;
    auto connection = SqliteConnection::open(m_path, SqliteConnection::Mode::OpenExisting);
    if (!connection.ok())
        return false;
    // Cursors still open read on in the file they began with.
    m_connection = std::move(connection.value());
    m_file = now;
    m_dataVersion = m_connection->dataVersion();
    followOwnWrites();
    allTablesChanged();
    // The system followed the file that was there before.
    if (m_fileEvents) {
        m_fileEvents->removePath(m_path);
        m_fileEvents->addPath(m_path);
    }
    return true;
}

void SiteDatabase::allTablesChanged()
{
    m_listeIndex.changed();
    m_blancheIndex.changed();
    m_categoryIndex.changed();
}

Status SiteDatabase::create(const QString& path)
{
    if (QFileInfo::exists(path))
        return Status::failure(QStringLiteral("%1 already exists.").arg(path));
    auto connection = SqliteConnection::open(path, SqliteConnection::Mode::Create);
    if (!connection.ok())
        return Status::failure(connection.error());
    return upgradeSiteSchema(*connection.value());
}

Result<std::unique_ptr<TableCursor>> SiteDatabase::OpenRecordset(const QString& table)
{
    // A cursor opened now reads the file in place now, whatever replaced the one open before.
    takeAFileThatReplacedOurs();
    return TableCursor::open(m_connection, table);
}

Result<std::unique_ptr<QueryCursor>> SiteDatabase::selectUrls(UrlTable table, UrlMatch match,
                                                              const QString& value)
{
    takeAFileThatReplacedOurs();
    return QueryCursor::open(m_connection,
                             QStringLiteral("SELECT * FROM %1 WHERE url_like(?1, URL)").arg(tableName(table)),
                             {urlPattern(match, value)});
}

Result<bool> SiteDatabase::anyUrl(UrlTable table, UrlMatch match, const QString& value)
{
    if (!m_connection->isOpen())
        return Result<bool>::failure(kClosedDatabaseError);
    if (const UrlIndex* inStep = index(table).inStep()) {
        const std::optional<bool> plain = match == UrlMatch::StartsWith ? inStep->anyBeginningWithPlain(value)
                                                                        : inStep->anyHoldingPlain(value);
        if (plain)
            return *plain;
        return inStep->anyMatching(LikePattern(urlPattern(match, value)));
    }
    Statement any(
        *m_connection,
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE url_like(?1, URL))").arg(tableName(table)));
    any.bind(1, urlPattern(match, value));
    if (!any.step())
        return Result<bool>::failure(any.error());
    return any.column(0).toBool();
}

Result<bool> SiteDatabase::namedByCategory(const QString& address)
{
    if (!m_connection->isOpen())
        return Result<bool>::failure(kClosedDatabaseError);
    const std::optional<CategoryProbe> page = CategoryProbe::ofPage(address);
    if (!page)
        return false;
    if (const CategoryIndex* inStep = m_categoryIndex.inStep())
        return inStep->names(*page);
    return tableNamesPage(*m_connection, *page);
}

SiteDatabase::~SiteDatabase() = default;

void SiteDatabase::followOtherWritesByFileEvents()
{
    auto events = std::make_unique<QFileSystemWatcher>();
    if (!events->addPath(m_path))
        return;
    QObject::connect(events.get(), &QFileSystemWatcher::fileChanged, events.get(),
                     [this, watcher = events.get()](const QString& path) {
                         m_fileMayHaveChanged = true;
                         // A file put in the place of the old one is followed in its turn.
                         if (!watcher->files().contains(path))
                             watcher->addPath(path);
                     });
    m_fileEvents = std::move(events);
}

void SiteDatabase::keepUrlIndexesInStep()
{
    if (!m_fileEvents || m_fileMayHaveChanged) {
        // A file not yet whole where another program is putting a new one in place is looked at
        // again at the next call.
        if (!takeAFileThatReplacedOurs())
            return;
        // A writer holding the file makes the question fail: it is asked again at the next call.
        const std::optional<qint64> version = m_connection->dataVersion();
        if (!version)
            return;
        m_fileMayHaveChanged = false;
        if (version != m_dataVersion) {
            m_dataVersion = version;
            allTablesChanged();
        }
    }
    m_listeIndex.keepUp();
    m_blancheIndex.keepUp();
    m_categoryIndex.keepUp();
}

bool SiteDatabase::urlIndexInStep(UrlTable table) const
{
    return (table == UrlTable::Liste ? m_listeIndex : m_blancheIndex).inStep() != nullptr;
}

void SiteDatabase::Close()
{
    m_connection->close();
}
