// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/sqlite_connection.h"

#include "store/like_pattern.h"

#include <sqlite3.h>

const QString kClosedDatabaseError = QStringLiteral("The database is closed.");

namespace {

QString textOf(sqlite3_value* value)
{
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2);
}

// url_like(pattern, value): the list pattern syntax as an SQL function, so that an address is a
// bound parameter and never part of the statement text. The compiled pattern is kept with the
// statement while the parameter stays the same.
void urlLike(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL || sqlite3_value_type(args[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString value = textOf(args[1]);
    if (const auto* cached = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0))) {
        sqlite3_result_int(context, cached->matches(value) ? 1 : 0);
        return;
    }
    auto* compiled = new LikePattern(textOf(args[0]));
    sqlite3_result_int(context, compiled->matches(value) ? 1 : 0);
    // SQLite may drop the pattern at once when it is not a constant of the statement.
    sqlite3_set_auxdata(context, 0, compiled, [](void* p) { delete static_cast<LikePattern*>(p); });
}

} // namespace

Result<std::shared_ptr<SqliteConnection>> SqliteConnection::open(const QString& path, Mode mode)
{
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString error =
            db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return Result<std::shared_ptr<SqliteConnection>>::failure(error);
    }
    std::shared_ptr<SqliteConnection> connection(new SqliteConnection(db));
    sqlite3_extended_result_codes(db, 1);
    // Another program may hold the file for a moment; wait a little rather than fail at once.
    sqlite3_busy_timeout(db, 2000);
    // A misspelt field must fail, not read back as a text constant.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_create_function_v2(db, "url_like", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, urlLike,
                               nullptr, nullptr, nullptr);
    // SQLite opens lazily: reading the schema is what tells a database from any other file.
    if (const Status probe = connection->execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        !probe.ok())
        return Result<std::shared_ptr<SqliteConnection>>::failure(probe.error());
    return connection;
}

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::close()
{
    if (m_db != nullptr) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

QString SqliteConnection::lastError() const
{
    return m_db != nullptr ? QString::fromUtf8(sqlite3_errmsg(m_db)) : kClosedDatabaseError;
}

Status SqliteConnection::copyInto(SqliteConnection& copy) const
{
    sqlite3_backup* backup = sqlite3_backup_init(copy.m_db, "main", m_db, "main");
    if (!backup)
        return Status::failure(copy.lastError());
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        return Status::failure(QString::fromUtf8(sqlite3_errstr(stepped)));
    return Status::success();
}

int SqliteConnection::changes() const
{
    return m_db != nullptr ? sqlite3_changes(m_db) : 0;
}

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds wait)
{
    if (m_db != nullptr)
        sqlite3_busy_timeout(m_db, static_cast<int>(wait.count()));
}

Status SqliteConnection::execute(const QString& sql)
{
    Statement statement(*this, sql);
    if (!statement.prepared())
        return Status::failure(statement.error());
    while (statement.step()) {
    }
    return statement.failed() ? Status::failure(statement.error()) : Status::success();
}

Statement::Statement(const SqliteConnection& connection, const QString& sql)
    : m_connection(connection)
{
    if (!connection.isOpen()) {
        m_error = kClosedDatabaseError;
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(connection.handle(), utf8.constData(), static_cast<int>(utf8.size()), &m_stmt,
                           nullptr) != SQLITE_OK) {
        m_error = connection.lastError();
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(int position, const QVariant& value)
{
    if (m_stmt == nullptr)
        return;
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(m_stmt, position);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        sqlite3_bind_int64(m_stmt, position, value.toLongLong());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_stmt, position, value.toDouble());
        break;
    default: {
        const QString text = value.toString();
        sqlite3_bind_text16(m_stmt, position, text.utf16(), static_cast<int>(text.size() * 2),
                            SQLITE_TRANSIENT);
    }
    }
}

void Statement::bindUtf8(int position, std::string_view text)
{
    if (m_stmt != nullptr)
        sqlite3_bind_text(m_stmt, position, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool Statement::step()
{
    if (m_stmt == nullptr)
        return false;
    if (!m_connection.isOpen()) {
        m_error = kClosedDatabaseError;
        return false;
    }
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_error = m_connection.lastError();
        m_keyTaken = rc == SQLITE_CONSTRAINT_PRIMARYKEY || rc == SQLITE_CONSTRAINT_UNIQUE;
    }
    return false;
}

void Statement::reset()
{
    m_error.clear();
    m_keyTaken = false;
    if (m_stmt != nullptr)
        sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return m_stmt != nullptr ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

std::optional<qint64> SqliteConnection::dataVersion() const
{
    if (m_db == nullptr)
        return std::nullopt;
    Statement version(*this, QStringLiteral("PRAGMA data_version"));
    if (!version.step())
        return std::nullopt;
    return version.column(0).toLongLong();
}

Status SqliteConnection::watchWrites(const QStringList& tables,
                                     std::function<void(const QString& table)> written)
{
    if (m_db == nullptr)
        return Status::failure(kClosedDatabaseError);
    m_written = std::move(written);
    const auto tell = [](sqlite3_context* context, int, sqlite3_value** args) {
        const auto* self = static_cast<const SqliteConnection*>(sqlite3_user_data(context));
        self->m_written(textOf(args[0]));
    };
    sqlite3_create_function_v2(m_db, "tolvane_table_written", 1, SQLITE_UTF16, this, tell, nullptr, nullptr,
                               nullptr);
    // Temporary triggers live in this connection alone and leave the file as it is. A trigger on
    // deletions also keeps SQLite from emptying a table wholesale without looking at its rows.
    for (const QString& table : tables) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            const QString trigger =
                QStringLiteral("CREATE TEMP TRIGGER %1 AFTER %2 ON main.%3 BEGIN SELECT "
                               "tolvane_table_written('%4'); END")
                    .arg(quotedIdentifier(table + QLatin1Char('_') + QString::fromLatin1(event).toLower()),
                         QString::fromLatin1(event), quotedIdentifier(table),
                         QString(table).replace(QLatin1Char('\''), QLatin1String("''")));
            if (Status created = execute(trigger); !created.ok())
                return created;
        }
    }
    return Status::success();
}

QVariant Statement::column(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue(static_cast<qint64>(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_NULL:
        return {};
    default: {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, column));
        return QString::fromUtf16(text, sqlite3_column_bytes16(m_stmt, column) / 2);
    }
    }
}

QByteArrayView Statement::utf8(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(text, sqlite3_column_bytes(m_stmt, column));
}

QStringView Statement::columnText(int column) const
{
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, column));
    return QStringView(text, sqlite3_column_bytes16(m_stmt, column) / 2);
}

QString quotedIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
