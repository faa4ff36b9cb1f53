// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/query_cursor.h"

#include "store/table_cursor.h"

QueryCursor::QueryCursor(std::shared_ptr<SqliteConnection> connection, const QString& sql,
                         const QVariantList& values)
    : m_connection(std::move(connection))
    , m_statement(*m_connection, sql)
{
    for (int i = 0; i < values.size(); ++i)
        m_statement.bind(i + 1, values[i]);
}

Result<std::unique_ptr<QueryCursor>> QueryCursor::open(std::shared_ptr<SqliteConnection> connection,
                                                       const QString& sql, const QVariantList& values)
{
    std::unique_ptr<QueryCursor> cursor(new QueryCursor(std::move(connection), sql, values));
    if (!cursor->m_statement.prepared())
        return Result<std::unique_ptr<QueryCursor>>::failure(cursor->m_statement.error());
    if (const Status first = cursor->fetch(); !first.ok())
        return Result<std::unique_ptr<QueryCursor>>::failure(first.error());
    return cursor;
}

Status QueryCursor::fetch()
{
    m_row.clear();
    if (!m_statement.step()) {
        m_eof = true;
        return m_statement.failed() ? Status::failure(m_statement.error()) : Status::success();
    }
    for (int c = 0; c < m_statement.columnCount(); ++c)
        m_row.insert(m_statement.columnName(c), m_statement.column(c));
    m_eof = false;
    m_reached = std::max(m_reached, ++m_position);
    return Status::success();
}

Status QueryCursor::MoveFirst()
{
    if (!m_connection)
        return Status::failure(kClosedDatabaseError);
    m_statement.reset();
    m_position = 0;
    if (const Status first = fetch(); !first.ok())
        return first;
    return m_eof ? Status::failure(kNoCurrentRecordError) : Status::success();
}

Status QueryCursor::MoveNext()
{
    if (!m_connection)
        return Status::failure(kClosedDatabaseError);
    if (m_eof)
        return Status::failure(kNoCurrentRecordError);
    return fetch();
}

Result<QVariant> QueryCursor::field(const QString& name) const
{
    if (m_eof)
        return Result<QVariant>::failure(kNoCurrentRecordError);
    // Field names are matched without regard to case, as the query text may spell them either way.
    for (auto it = m_row.cbegin(); it != m_row.cend(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return Result<QVariant>::failure(QStringLiteral("Item not found in this collection."));
}

void QueryCursor::Close()
{
    m_row.clear();
    m_eof = true;
    m_connection.reset();
}
