// SPDX-License-Identifier: GPL-3.0-or-later
#include "central/central_connection.h"

#include "central/libpq_connection.h"
#include "central/server_messages.h"

#include <QAtomicInteger>
#include <QSqlError>

#include <memory>
#include <vector>

namespace {

// The server's own words: the first line of its message, without its severity ("ERROR:") and the
// lines of context and the state code libpq adds below.
QString described(const QSqlError& error)
{
    QString server = error.databaseText().section(QLatin1Char('\n'), 0, 0).trimmed();
    for (const QLatin1String severity : {QLatin1String("ERROR:"), QLatin1String("FATAL:")}) {
        if (server.startsWith(severity))
            server = server.mid(severity.size()).trimmed();
    }
    return server.isEmpty() ? error.driverText() : server;
}

} // namespace

CentralConnection::CentralConnection(QString name, CentralAddress address)
    : m_name(std::move(name))
    , m_address(std::move(address))
{
}

CentralConnection::~CentralConnection()
{
    {
        QSqlDatabase opened = database();
        opened.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

Result<std::unique_ptr<CentralConnection>> CentralConnection::open(const CentralAddress& address)
{
    using Opened = Result<std::unique_ptr<CentralConnection>>;
    static QAtomicInteger<quint64> made;
    const QString name = QStringLiteral("sentrel-central-%1").arg(made.fetchAndAddRelaxed(1));
    std::unique_ptr<CentralConnection> connection(new CentralConnection(name, address));
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    if (!database.isValid())
        return Opened::failure(
            QStringLiteral("Qt's PostgreSQL driver is missing (apt-get install libqt6sql6-psql)."));
    database.setHostName(address.host);
    database.setPort(address.port);
    database.setDatabaseName(address.database);
    database.setUserName(address.user);
    database.setPassword(address.password);
    database.setConnectOptions(address.connectOptions());
    if (!database.open())
        return Opened::failure(QStringLiteral("Cannot connect to the central server %1: %2")
                                   .arg(address.shown(), described(database.lastError())));
    sendServerNoticesToTheLog(database);
    return Opened(std::move(connection));
}

Result<QSqlQuery> CentralConnection::run(const QString& statement, const QVariantList& values) const
{
    if (!database().isOpen())
        return Result<QSqlQuery>::failure(lostConnection());
    QSqlQuery query(database());
    query.setForwardOnly(true);
    bool done = false;
    if (values.isEmpty()) {
        done = query.exec(statement);
    } else if (query.prepare(statement)) {
        for (const QVariant& value : values)
            query.addBindValue(value);
        done = query.exec();
    }
    if (!done)
        return Result<QSqlQuery>::failure(described(query.lastError()));
    return query;
}

Result<QVariant> CentralConnection::runWithSecrets(const QString& statement, const QVariantList& values) const
{
    const std::optional<LibpqConnection> libpq = libpqConnection(database());
    if (!database().isOpen() || !libpq)
        return Result<QVariant>::failure(lostConnection());
    const Libpq& pq = *libpq->pq;
    std::vector<QByteArray> texts;
    texts.reserve(std::size_t(values.size()));
    std::vector<const char*> parameters;
    for (const QVariant& value : values) {
        texts.push_back(value.isNull() ? QByteArray() : value.toString().toUtf8());
        parameters.push_back(value.isNull() ? nullptr : texts.back().constData());
    }
    const std::unique_ptr<PGresult, decltype(pq.clear)> result(
        pq.execParams(libpq->connection, statement.toUtf8().constData(), int(parameters.size()), nullptr,
                      parameters.data(), nullptr, nullptr, 0),
        pq.clear);
    const ExecStatusType status = pq.resultStatus(result.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        const char* said = pq.resultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
        return Result<QVariant>::failure(
            said ? QString::fromUtf8(said) : QString::fromUtf8(pq.errorMessage(libpq->connection)).trimmed());
    }
    if (pq.ntuples(result.get()) == 0 || pq.nfields(result.get()) == 0 || pq.getisnull(result.get(), 0, 0))
        return QVariant();
    return QVariant(QString::fromUtf8(pq.getvalue(result.get(), 0, 0)));
}

Result<QString> CentralConnection::passwordVerifier(const QString& password) const
{
    const std::optional<LibpqConnection> libpq = libpqConnection(database());
    if (!database().isOpen() || !libpq)
        return Result<QString>::failure(lostConnection());
    const Libpq& pq = *libpq->pq;
    // The role's name plays no part in a SCRAM verifier.
    const std::unique_ptr<char, decltype(pq.freemem)> made(
        pq.encryptPasswordConn(libpq->connection, password.toUtf8().constData(), "", "scram-sha-256"),
        pq.freemem);
    if (!made)
        return Result<QString>::failure(QString::fromUtf8(pq.errorMessage(libpq->connection)).trimmed());
    return QString::fromLatin1(made.get());
}

Status CentralConnection::runScript(const QString& script) const
{
    const Result<QSqlQuery> ran = run(script);
    return ran.ok() ? Status::success() : Status::failure(ran.error());
}

QString CentralConnection::lostConnection() const
{
    return QStringLiteral("The connection to the central server %1 was lost.").arg(m_address.shown());
}

Status CentralConnection::inTransaction(const std::function<Status()>& work) const
{
    QSqlDatabase opened = database();
    if (!opened.isOpen())
        return Status::failure(lostConnection());
    if (!opened.transaction())
        return Status::failure(described(opened.lastError()));
    const Status done = work();
    if (!done.ok()) {
        opened.rollback();
        return done;
    }
    if (!opened.commit())
        return Status::failure(described(opened.lastError()));
    return done;
}
