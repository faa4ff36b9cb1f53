// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/table_cursor.h"

const QString kNoCurrentRecordError = QStringLiteral("No current record.");
const QString kKeyTakenError = QStringLiteral("The table holds a row with this key already.");

namespace {

const QString kKeyIndex = QStringLiteral("PK_url");
const QString kKeyField = QStringLiteral("URL");
const QString kNoEditError = QStringLiteral("Update or CancelUpdate without AddNew or Edit.");
const QString kDeletedError = QStringLiteral("Record is deleted.");

} // namespace

TableCursor::TableCursor(std::shared_ptr<SqliteConnection> connection, QString table)
    : m_connection(std::move(connection))
    , m_table(std::move(table))
{
}

Result<std::unique_ptr<TableCursor>> TableCursor::open(std::shared_ptr<SqliteConnection> connection,
                                                       const QString& table)
{
    {
        Statement probe(*connection, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedIdentifier(table)));
        if (!probe.prepared())
            return Result<std::unique_ptr<TableCursor>>::failure(probe.error());
    }
    std::unique_ptr<TableCursor> cursor(new TableCursor(std::move(connection), table));
    // A new cursor stands on the first row when there is one; an empty table is simply at its end.
    if (const Status first = cursor->MoveFirst(); !first.ok() && first.error() != kNoCurrentRecordError)
        return Result<std::unique_ptr<TableCursor>>::failure(first.error());
    return cursor;
}

QString TableCursor::orderColumns() const
{
    return m_keyOrder ? QStringLiteral("URL") : QStringLiteral("rowid");
}

Status TableCursor::moveTo(const QString& sql, const QVariantList& values)
{
    Statement statement(*m_connection, sql);
    if (!statement.prepared())
        return Status::failure(statement.error());
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i + 1, values[i]);
    if (statement.step()) {
        m_current = Position{statement.column(0).toLongLong(), statement.column(1)};
        m_eof = false;
        return Status::success();
    }
    if (statement.failed())
        return Status::failure(statement.error());
    m_current.reset();
    m_eof = true;
    return Status::success();
}

Status TableCursor::MoveFirst()
{
    if (!usable())
        return Status::failure(kClosedDatabaseError);
    m_editMode = EditMode::None;
    const Status moved = moveTo(QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %1 LIMIT 1")
                                    .arg(orderColumns(), quotedIdentifier(m_table)),
                                {});
    if (moved.ok() && m_eof)
        return Status::failure(kNoCurrentRecordError);
    return moved;
}

Status TableCursor::MoveNext()
{
    if (!usable())
        return Status::failure(kClosedDatabaseError);
    if (m_eof || !m_current)
        return Status::failure(kNoCurrentRecordError);
    m_editMode = EditMode::None;
    // Positions are remembered by key, not by number, so rows added or deleted meanwhile are
    // simply found or skipped, as a parent editing the list while it is shown expects.
    return moveTo(QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 > ?1 ORDER BY %1 LIMIT 1")
                      .arg(orderColumns(), quotedIdentifier(m_table)),
                  {m_keyOrder ? m_current->key : QVariant(m_current->rowid)});
}

Result<QVariant> TableCursor::field(const QString& name) const
{
    if (!usable())
        return Result<QVariant>::failure(kClosedDatabaseError);
    if (!m_current)
        return Result<QVariant>::failure(kNoCurrentRecordError);
    Statement statement(*m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                                           .arg(quotedIdentifier(name), quotedIdentifier(m_table)));
    if (!statement.prepared())
        return Result<QVariant>::failure(statement.error());
    statement.bind(1, m_current->rowid);
    if (statement.step())
        return statement.column(0);
    return Result<QVariant>::failure(statement.failed() ? statement.error() : kDeletedError);
}

Result<QVariantList> TableCursor::readOn(const QString& name, int count)
{
    if (!usable())
        return Result<QVariantList>::failure(kClosedDatabaseError);
    if (!m_current)
        return Result<QVariantList>::failure(kNoCurrentRecordError);
    m_editMode = EditMode::None;
    // From the current row on: a current row deleted meanwhile is simply not read.
    Statement statement(*m_connection,
                        QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE %1 >= ?1 ORDER BY %1 LIMIT ?2")
                            .arg(orderColumns(), quotedIdentifier(name), quotedIdentifier(m_table)));
    if (!statement.prepared())
        return Result<QVariantList>::failure(statement.error());
    statement.bind(1, m_keyOrder ? m_current->key : QVariant(m_current->rowid));
    statement.bind(2, static_cast<qint64>(count) + 1);
    QVariantList values;
    values.reserve(count);
    std::optional<Position> next;
    while (statement.step()) {
        if (values.size() == count) {
            next = Position{statement.column(0).toLongLong(), statement.column(1)};
            break;
        }
        values.append(statement.column(2));
    }
    if (statement.failed())
        return Result<QVariantList>::failure(statement.error());
    m_current = next;
    m_eof = !next.has_value();
    return values;
}

Status TableCursor::AddNew()
{
    if (!usable())
        return Status::failure(kClosedDatabaseError);
    m_pending.clear();
    m_editMode = EditMode::Adding;
    return Status::success();
}

Status TableCursor::Edit()
{
    if (!usable())
        return Status::failure(kClosedDatabaseError);
    if (!m_current)
        return Status::failure(kNoCurrentRecordError);
    m_pending.clear();
    m_editMode = EditMode::Editing;
    return Status::success();
}

Status TableCursor::setField(const QString& name, const QVariant& value)
{
    if (m_editMode == EditMode::None)
        return Status::failure(kNoEditError);
    m_pending.insert(name, value);
    return Status::success();
}

Status TableCursor::Update()
{
    if (!usable())
        return Status::failure(kClosedDatabaseError);
    if (m_editMode == EditMode::None)
        return Status::failure(kNoEditError);
    const EditMode mode = std::exchange(m_editMode, EditMode::None);
    const QVariantMap values = std::exchange(m_pending, {});
    if (values.isEmpty() && mode == EditMode::Editing)
        return Status::success();

    QStringList columns;
    QStringList assignments;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int position = static_cast<int>(columns.size()) + 1;
        columns << quotedIdentifier(it.key());
        assignments << (mode == EditMode::Adding
                            ? QStringLiteral("?%1").arg(position)
                            : QStringLiteral("%1 = ?%2").arg(columns.last()).arg(position));
    }
    const QString sql = mode == EditMode::Adding
                            ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quotedIdentifier(m_table), columns.join(QLatin1Char(',')),
                                       assignments.join(QLatin1Char(',')))
                            : QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                  .arg(quotedIdentifier(m_table), assignments.join(QLatin1Char(',')))
                                  .arg(columns.size() + 1);
    Statement statement(*m_connection, sql);
    if (!statement.prepared())
        return Status::failure(statement.error());
    int position = 1;
    for (const QVariant& value : values)
        statement.bind(position++, value);
    if (mode == EditMode::Editing)
        statement.bind(position, m_current->rowid);
    statement.step();
    if (statement.keyTaken())
        return Status::failure(kKeyTakenError);
    if (statement.failed())
        return Status::failure(statement.error());
    // Someone else may have deleted the row since it was read: say so rather than lose the edit.
    if (mode == EditMode::Editing && m_connection->changes() == 0)
        return Status::failure(kDeletedError);
    if (mode == EditMode::Editing && m_keyOrder && values.contains(kKeyField))
        m_current->key = values.value(kKeyField);
    return Status::success();
}

Status TableCursor::setIndex(const QString& indexName)
{
    if (indexName != kKeyIndex)
        return Status::failure(QStringLiteral("'%1' isn't an index in this table.").arg(indexName));
    if (!m_keyOrder && m_current) {
        if (const Result<QVariant> key = field(kKeyField); key.ok())
            m_current->key = key.value();
    }
    m_keyOrder = true;
    return Status::success();
}

Status TableCursor::Seek(const QString& comparison, const QVariant& key)
{
    if (!usable())
        return Status::failure(kClosedDatabaseError);
    if (!m_keyOrder)
        return Status::failure(QStringLiteral("Operation is not supported without a current index."));
    if (comparison != QLatin1String("="))
        return Status::failure(QStringLiteral("Seek comparison '%1' is not supported.").arg(comparison));
    m_editMode = EditMode::None;
    const Status moved = moveTo(
        QStringLiteral("SELECT rowid, URL FROM %1 WHERE URL = ?1").arg(quotedIdentifier(m_table)), {key});
    if (!moved.ok())
        return moved;
    m_noMatch = m_eof;
    // After a miss there is no current row, yet the cursor is not at its end either.
    m_eof = false;
    return Status::success();
}

Status TableCursor::Delete()
{
    if (!usable())
        return Status::failure(kClosedDatabaseError);
    if (!m_current)
        return Status::failure(kNoCurrentRecordError);
    Statement statement(*m_connection,
                        QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(quotedIdentifier(m_table)));
    statement.bind(1, m_current->rowid);
    statement.step();
    if (!statement.prepared() || statement.failed())
        return Status::failure(statement.error());
    if (m_connection->changes() == 0)
        return Status::failure(kDeletedError);
    return Status::success();
}

void TableCursor::Close()
{
    m_connection.reset();
    m_current.reset();
    m_eof = true;
}
