// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/category_import.h"

#include "store/sqlite_connection.h"

#include <optional>

namespace {

// How many entries go in between two looks at the cancel request.
constexpr qint64 kEntriesBetweenLooks = 1024;

// An index being built reads the file for a moment; the commit waits for it rather than fail.
constexpr std::chrono::minutes kCommitWait{1};

// One write transaction on a connection of its own.
class Writing {
public:
    static Result<std::unique_ptr<Writing>> begin(const QString& databasePath)
    {
        auto opened = SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
        if (!opened.ok())
            return Result<std::unique_ptr<Writing>>::failure(opened.error());
        opened.value()->setBusyTimeout(kCommitWait);
        // Taken for writing at once, so that no other writer can slip in and make the commit fail.
        if (const Status begun = opened.value()->execute(QStringLiteral("BEGIN IMMEDIATE")); !begun.ok())
            return Result<std::unique_ptr<Writing>>::failure(begun.error());
        return std::unique_ptr<Writing>(new Writing(std::move(opened.value())));
    }

    SqliteConnection& connection() { return *m_connection; }

    // Commits, or rolls back when `failure` holds a description or the count says cancelled.
    Result<CategoryImportCount> end(const QString& failure, const CategoryImportCount& count)
    {
        if (!failure.isEmpty() || count.cancelled) {
            m_connection->execute(QStringLiteral("ROLLBACK"));
            if (!failure.isEmpty())
                return Result<CategoryImportCount>::failure(failure);
            return CategoryImportCount{0, 0, true};
        }
        if (const Status committed = m_connection->execute(QStringLiteral("COMMIT")); !committed.ok()) {
            m_connection->execute(QStringLiteral("ROLLBACK"));
            return Result<CategoryImportCount>::failure(committed.error());
        }
        return count;
    }

private:
    explicit Writing(std::shared_ptr<SqliteConnection> connection)
        : m_connection(std::move(connection))
    {
    }

    std::shared_ptr<SqliteConnection> m_connection;
};

// Removes the whole category at once; the description of a failure, or nothing.
QString deleteCategory(SqliteConnection& connection, const QString& name)
{
    Statement remove(connection, QStringLiteral("DELETE FROM categorie WHERE nom = ?1"));
    remove.bind(1, name);
    remove.step();
    return remove.error();
}

} // namespace

Result<CategoryImportCount> importCategories(const QString& databasePath, const CategoryLists& lists,
                                             const QStringList& names, const GoOn& goOn)
{
    auto writing = Writing::begin(databasePath);
    if (!writing.ok())
        return Result<CategoryImportCount>::failure(writing.error());
    SqliteConnection& connection = writing.value()->connection();

    CategoryImportCount count;
    QString failure;
    qint64 done = 0;
    {
        Statement insert(
            connection,
            QStringLiteral("INSERT OR IGNORE INTO categorie (nom, domaine, URL) VALUES (?1, ?2, ?3)"));
        if (!insert.prepared())
            failure = insert.error();
        for (const QString& name : names) {
            if (!failure.isEmpty() || count.cancelled)
                break;
            // A category imported again replaces the old one.
            failure = deleteCategory(connection, name);
            if (!failure.isEmpty())
                break;
            insert.bind(1, name);
            lists.forEachEntry(name, [&](CategoryEntryKind kind, QByteArrayView entry) {
                if (!failure.isEmpty() || count.cancelled)
                    return;
                if (done % kEntriesBetweenLooks == 0 && !goOn(done)) {
                    count.cancelled = true;
                    return;
                }
                ++done;
                const std::optional<std::string> key = categoryEntryKey(kind, entry);
                if (!key) {
                    ++count.refused;
                    return;
                }
                insert.bind(2, kind == CategoryEntryKind::Domain ? 1 : 0);
                insert.bindUtf8(3, *key);
                insert.step();
                if (insert.failed()) {
                    failure = insert.error();
                    return;
                }
                insert.reset();
                count.stored += connection.changes();
            });
        }
    }
    // A cancel asked for after the last look still counts, up to the commit.
    if (failure.isEmpty() && !count.cancelled && !goOn(done))
        count.cancelled = true;
    return writing.value()->end(failure, count);
}

Result<CategoryImportCount> removeCategory(const QString& databasePath, const QString& name, const GoOn& goOn)
{
    auto writing = Writing::begin(databasePath);
    if (!writing.ok())
        return Result<CategoryImportCount>::failure(writing.error());
    SqliteConnection& connection = writing.value()->connection();
    CategoryImportCount count;
    const QString failure = deleteCategory(connection, name);
    count.stored = connection.changes();
    count.cancelled = failure.isEmpty() && !goOn(count.stored);
    return writing.value()->end(failure, count);
}
