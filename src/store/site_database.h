#pragma once

#include "store/query_cursor.h"
#include "store/table_cursor.h"

#include <memory>

// The site database: the black list `liste`, the white list `blanche`, the favourite sites
// `Favoris` and the one settings record `parametre`, in one SQLite file.
class SiteDatabase {
public:
    // Which address tables a lookup may run on.
    enum class UrlTable { Liste, Blanche };
    // How the looked-up value sits in a stored address: at its start, or anywhere in it.
    enum class UrlMatch { StartsWith, Contains };

    static Result<std::unique_ptr<SiteDatabase>> open(const QString& path);
    // Writes a new file holding the schema and the settings record; an existing file is an error.
    static Status create(const QString& path);

    Result<std::unique_ptr<TableCursor>> OpenRecordset(const QString& table);
    // The stored addresses that `value` begins or is contained in, with the list pattern
    // characters of `value` keeping their meaning and nothing of it ever reaching the SQL text.
    Result<std::unique_ptr<QueryCursor>> selectUrls(UrlTable table, UrlMatch match, const QString& value);
    void Close();

private:
    explicit SiteDatabase(std::shared_ptr<SqliteConnection> connection)
        : m_connection(std::move(connection))
    {
    }

    std::shared_ptr<SqliteConnection> m_connection;
};
