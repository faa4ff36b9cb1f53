// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/libpq_connection.h"

#include "central/central_log.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <dlfcn.h>

namespace {

template <typename Call> bool take(void* library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(::dlsym(library, name));
    return call != nullptr;
}

// Once a connection of the driver exists, the driver has loaded libpq: this only finds it.
const Libpq* loadedLibpq()
{
    static const Libpq* const loaded = []() -> const Libpq* {
        void* library = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_NOLOAD);
        static Libpq calls;
        const bool complete =
            library && take(library, "PQexecParams", calls.execParams) &&
            take(library, "PQresultStatus", calls.resultStatus) &&
            take(library, "PQresultErrorField", calls.resultErrorField) &&
            take(library, "PQerrorMessage", calls.errorMessage) &&
            take(library, "PQntuples", calls.ntuples) && take(library, "PQnfields", calls.nfields) &&
            take(library, "PQgetisnull", calls.getisnull) && take(library, "PQgetvalue", calls.getvalue) &&
            take(library, "PQclear", calls.clear) &&
            take(library, "PQsetNoticeProcessor", calls.setNoticeProcessor) &&
            take(library, "PQsocket", calls.socket) && take(library, "PQconsumeInput", calls.consumeInput) &&
            take(library, "PQstatus", calls.status) && take(library, "PQnotifies", calls.notifies) &&
            take(library, "PQfreemem", calls.freemem) &&
            take(library, "PQencryptPasswordConn", calls.encryptPasswordConn);
        if (!complete)
            qCWarning(lcCentral, "libpq, which Qt's PostgreSQL driver loads, cannot be used: %s",
                      library ? ::dlerror() : "it is not loaded");
        return complete ? &calls : nullptr;
    }();
    return loaded;
}

} // namespace

std::optional<LibpqConnection> libpqConnection(const QSqlDatabase& database)
{
    // The driver hands its connection out under the name of libpq's type, or of the struct behind it.
    const QVariant handle = database.driver() ? database.driver()->handle() : QVariant();
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
        return std::nullopt;
    PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
    const Libpq* pq = loadedLibpq();
    if (!connection || !pq)
        return std::nullopt;
    return LibpqConnection{connection, pq};
}
