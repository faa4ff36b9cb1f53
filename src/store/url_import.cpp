#include "store/url_import.h"

#include "store/sqlite_connection.h"

namespace {

// How many rows go in between two looks at the cancel request.
constexpr qint64 kRowsBetweenLooks = 1024;

} // namespace

Result<ImportCount> importUrls(const QString& databasePath, const QString& table, const QStringList& entries,
                               const std::function<bool(qint64 done)>& goOn)
{
    auto opened = SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
    if (!opened.ok())
        return Result<ImportCount>::failure(opened.error());
    SqliteConnection& connection = *opened.value();
    // Taken for writing at once, so that no other writer can slip in and make the commit fail.
    if (const Status begun = connection.execute(QStringLiteral("BEGIN IMMEDIATE")); !begun.ok())
        return Result<ImportCount>::failure(begun.error());

    ImportCount count;
    QString failure;
    {
        Statement insert(
            connection,
            QStringLiteral("INSERT OR IGNORE INTO %1 (URL) VALUES (?1)").arg(quotedIdentifier(table)));
        if (!insert.prepared())
            failure = insert.error();
        for (qint64 i = 0; failure.isEmpty() && i < entries.size(); ++i) {
            if (i % kRowsBetweenLooks == 0 && !goOn(i)) {
                count.cancelled = true;
                break;
            }
            const QString entry = entries.at(i).trimmed().toLower();
            if (entry.isEmpty())
                continue;
            insert.bind(1, entry);
            insert.step();
            if (insert.failed()) {
                failure = insert.error();
                break;
            }
            insert.reset();
            if (connection.changes() == 0)
                ++count.duplicates;
            else
                ++count.added;
        }
    }
    // A cancel asked for after the last look still counts, up to the commit.
    if (failure.isEmpty() && !count.cancelled && !goOn(entries.size()))
        count.cancelled = true;
    if (!failure.isEmpty() || count.cancelled) {
        connection.execute(QStringLiteral("ROLLBACK"));
        if (!failure.isEmpty())
            return Result<ImportCount>::failure(failure);
        return ImportCount{0, 0, true};
    }
    if (const Status committed = connection.execute(QStringLiteral("COMMIT")); !committed.ok()) {
        connection.execute(QStringLiteral("ROLLBACK"));
        return Result<ImportCount>::failure(committed.error());
    }
    return count;
}
