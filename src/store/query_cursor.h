// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "store/sqlite_connection.h"

#include <memory>

// The rows a query selected, read one at a time. RecordCount is the number of rows reached so
// far, so it is non-zero exactly when the query selected something.
class QueryCursor {
public:
    static Result<std::unique_ptr<QueryCursor>> open(std::shared_ptr<SqliteConnection> connection,
                                                     const QString& sql, const QVariantList& values);

    qint64 RecordCount() const { return m_reached; }
    bool isEOF() const { return m_eof; }
    Status MoveFirst();
    Status MoveNext();
    Result<QVariant> field(const QString& name) const;
    void Close();

private:
    QueryCursor(std::shared_ptr<SqliteConnection> connection, const QString& sql, const QVariantList& values);
    Status fetch();

    std::shared_ptr<SqliteConnection> m_connection;
    Statement m_statement;
    QVariantMap m_row;
    qint64 m_position = 0;
    qint64 m_reached = 0;
    bool m_eof = true;
};
