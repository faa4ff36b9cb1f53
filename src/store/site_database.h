// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/file_identity.h"
#include "store/category_index.h"
#include "store/kept_url_index.h"
#include "store/query_cursor.h"
#include "store/table_cursor.h"

#include <memory>
#include <optional>

class QFileSystemWatcher;

// The site database: the black list `liste`, the white list `blanche`, the favourite sites
// `Favoris`, the one settings record `parametre` and the imported categories `categorie`, in one
// SQLite file, brought up to date when it opens.
class SiteDatabase {
public:
    // Which address tables a lookup may run on.
    enum class UrlTable { Liste, Blanche };
    // How the looked-up value sits in a stored address: at its start, or anywhere in it.
    enum class UrlMatch { StartsWith, Contains };

    static Result<std::unique_ptr<SiteDatabase>> open(const QString& path);
    // Writes a new file holding the schema and the settings record; an existing file is an error.
    static Status create(const QString& path);
    ~SiteDatabase();

    Result<std::unique_ptr<TableCursor>> OpenRecordset(const QString& table);
    // The stored addresses that `value` begins or is contained in, with the list pattern
    // characters of `value` keeping their meaning and nothing of it ever reaching the SQL text.
    Result<std::unique_ptr<QueryCursor>> selectUrls(UrlTable table, UrlMatch match, const QString& value);
    // Whether selectUrls would select any address: from the table's index in memory while it is
    // in step with the file, from the table itself while it is being built.
    Result<bool> anyUrl(UrlTable table, UrlMatch match, const QString& value);
    // Whether an imported category stops the page at `address` (a whole address): from the
    // categories' index in memory while it is in step with the file, from the table otherwise.
    Result<bool> namedByCategory(const QString& address);
    // Notices what other programs wrote to the file since the last call, and takes the indexes
    // built meanwhile, the categories' included. This program's own writes are noticed as they
    // happen.
    void keepUrlIndexesInStep();
    // From now on keepUrlIndexesInStep() asks the file what other programs wrote only once the
    // system said the file changed, rather than at every call; the thread's event loop must run
    // to hear it. Where the system cannot tell, every call still asks.
    void followOtherWritesByFileEvents();
    // Whether the table's answers come from its index, for the tests and the benchmarks.
    bool urlIndexInStep(UrlTable table) const;
    bool categoryIndexInStep() const { return m_categoryIndex.inStep() != nullptr; }
    void Close();

private:
    SiteDatabase(const QString& path, std::shared_ptr<SqliteConnection> connection);

    void allTablesChanged();
    // Has the connection's writes to the tables reach their indexes.
    void followOwnWrites();
    // Opens the file another program put in the place of the one open, as the Sentrel service
    // does each time it gives the account a new copy of its rules; false when it cannot be opened
    // yet. Asked at each tick, and before a cursor is opened, so that a list read right after a
    // change the service made shows it.
    bool takeAFileThatReplacedOurs();
    KeptUrlIndex& index(UrlTable table) { return table == UrlTable::Liste ? m_listeIndex : m_blancheIndex; }

    QString m_path;
    std::shared_ptr<SqliteConnection> m_connection;
    std::optional<qint64> m_dataVersion;
    // The file the connection has open.
    std::optional<FileIdentity> m_file;
    // The system's word of changes to the file, once asked for.
    std::unique_ptr<QFileSystemWatcher> m_fileEvents;
    bool m_fileMayHaveChanged = true;
    KeptUrlIndex m_listeIndex;
    KeptUrlIndex m_blancheIndex;
    KeptIndex<CategoryIndex> m_categoryIndex;
};
