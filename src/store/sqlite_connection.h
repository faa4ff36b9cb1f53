// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QByteArrayView>
#include <QVariant>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// One open SQLite file. Cursors share it, so a cursor that outlives a closed database fails
// cleanly instead of touching a freed handle.
class SqliteConnection {
public:
    enum class Mode { OpenExisting, Create };

    static Result<std::shared_ptr<SqliteConnection>> open(const QString& path, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    void close();
    QString lastError() const;
    Status execute(const QString& sql);
    sqlite3* handle() const { return m_db; }
    // Replaces what `copy` holds by the whole of this database, page by page under one read of it:
    // a consistent copy at the speed of the disk.
    Status copyInto(SqliteConnection& copy) const;
    // Rows changed by the latest statement.
    int changes() const;
    // How long a statement waits for another connection to let go of the file before it fails.
    void setBusyTimeout(std::chrono::milliseconds wait);
    // A number that changes whenever another connection, of this program or another one, has
    // committed a change to the file since the last call; this connection's own do not count.
    std::optional<qint64> dataVersion() const;
    // Calls `written` with the table's name after each row this connection adds, changes or
    // removes in one of `tables`, whatever statement does it.
    Status watchWrites(const QStringList& tables, std::function<void(const QString& table)> written);

private:
    explicit SqliteConnection(sqlite3* db)
        : m_db(db)
    {
    }

    sqlite3* m_db;
    std::function<void(const QString& table)> m_written;
};

// A prepared statement with its values bound by position, never spliced into the text.
class Statement {
public:
    Statement(const SqliteConnection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return m_stmt != nullptr; }
    const QString& error() const { return m_error; }
    void bind(int position, const QVariant& value);
    void bindUtf8(int position, std::string_view text);
    // True when a row is available; false at the end or on a failure (see error()).
    bool step();
    bool failed() const { return !m_error.isEmpty(); }
    // Whether the latest step failed because a row with the same key or unique value is there.
    bool keyTaken() const { return m_keyTaken; }
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant column(int column) const;
    // A text column as SQLite holds it, in UTF-8, without a copy: good until the next step.
    QByteArrayView utf8(int column) const;
    // The column read as text, without a copy: good until the next step or reset.
    QStringView columnText(int column) const;

private:
    const SqliteConnection& m_connection;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_error;
    bool m_keyTaken = false;
};

QString quotedIdentifier(const QString& name);

extern const QString kClosedDatabaseError;
