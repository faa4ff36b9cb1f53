// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "store/sqlite_connection.h"

#include <QVariantMap>

#include <memory>
#include <optional>

// A cursor over a whole table, in the manner of a table-type record set: it walks the rows in
// stored order, or in key order once the index is chosen, sees rows added or removed while it is
// open, and edits, adds and deletes rows, each written at once.
class TableCursor {
public:
    static Result<std::unique_ptr<TableCursor>> open(std::shared_ptr<SqliteConnection> connection,
                                                     const QString& table);

    // `EOF` itself is a macro of the C library; this is the same end-of-table test.
    bool isEOF() const { return m_eof; }
    Status MoveFirst();
    Status MoveNext();
    Result<QVariant> field(const QString& name) const;
    // The field of the current row and of the rows after it, `count` at most, in the cursor's
    // order; the cursor then stands on the next row, or at its end. One statement reads them
    // all, where MoveNext and field take two a row: a list of many thousand rows reads in slices.
    Result<QVariantList> readOn(const QString& name, int count);

    Status AddNew();
    Status Edit();
    Status setField(const QString& name, const QVariant& value);
    Status Update();

    Status setIndex(const QString& indexName);
    // Makes the row whose key compares to `key` by `comparison` current; only "=" is supported.
    Status Seek(const QString& comparison, const QVariant& key);
    bool NoMatch() const { return m_noMatch; }

    Status Delete();
    void Close();

private:
    TableCursor(std::shared_ptr<SqliteConnection> connection, QString table);

    enum class EditMode { None, Editing, Adding };
    struct Position {
        qint64 rowid;
        QVariant key;
    };

    Status moveTo(const QString& sql, const QVariantList& values);
    QString orderColumns() const;
    bool usable() const { return m_connection && m_connection->isOpen(); }

    std::shared_ptr<SqliteConnection> m_connection;
    QString m_table;
    bool m_keyOrder = false;
    std::optional<Position> m_current;
    bool m_eof = true;
    bool m_noMatch = false;
    EditMode m_editMode = EditMode::None;
    QVariantMap m_pending;
};

extern const QString kNoCurrentRecordError;
// An added or edited row whose key another row of the table holds already.
extern const QString kKeyTakenError;
