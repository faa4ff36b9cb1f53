// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <libpq-fe.h>
#include <optional>

class QSqlDatabase;

// The calls of libpq made beside Qt's PostgreSQL driver, taken from the library that driver
// loaded. Linked, libpq would map itself and all it brings (TLS, Kerberos, LDAP: some 5 MiB
// resident) into every service, the many that follow no central server among them.
struct Libpq {
    decltype(&PQexecParams) execParams = nullptr;
    decltype(&PQresultStatus) resultStatus = nullptr;
    decltype(&PQresultErrorField) resultErrorField = nullptr;
    decltype(&PQerrorMessage) errorMessage = nullptr;
    decltype(&PQntuples) ntuples = nullptr;
    decltype(&PQnfields) nfields = nullptr;
    decltype(&PQgetisnull) getisnull = nullptr;
    decltype(&PQgetvalue) getvalue = nullptr;
    decltype(&PQclear) clear = nullptr;
    decltype(&PQsetNoticeProcessor) setNoticeProcessor = nullptr;
    decltype(&PQsocket) socket = nullptr;
    decltype(&PQconsumeInput) consumeInput = nullptr;
    decltype(&PQstatus) status = nullptr;
    decltype(&PQnotifies) notifies = nullptr;
    decltype(&PQfreemem) freemem = nullptr;
    decltype(&PQencryptPasswordConn) encryptPasswordConn = nullptr;
};

// libpq's own connection under Qt's PostgreSQL driver, with libpq's calls, for what the driver
// does not do.
struct LibpqConnection {
    PGconn* connection = nullptr;
    const Libpq* pq = nullptr;
};

// Nothing when the database is not one of that driver's.
std::optional<LibpqConnection> libpqConnection(const QSqlDatabase& database);
