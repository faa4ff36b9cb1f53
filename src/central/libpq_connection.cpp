// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/libpq_connection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

PGconn* libpqConnection(const QSqlDatabase& database)
{
    // The driver hands its connection out under the name of libpq's type, or of the struct behind it.
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}
