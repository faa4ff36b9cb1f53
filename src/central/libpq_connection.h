// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libpq-fe.h>

class QSqlDatabase;

// libpq's own connection under Qt's PostgreSQL driver, for what the driver does not do; nothing
// when the database is not one of that driver's.
PGconn* libpqConnection(const QSqlDatabase& database);
