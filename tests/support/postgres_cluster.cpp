// SPDX-License-Identifier: GPL-3.0-or-later
#include "postgres_cluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <QUrlQuery>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kPrograms = QStringLiteral("/usr/lib/postgresql/15/bin/");

// A port of 127.0.0.1 nobody listens on now. The kernel picks it; it stays free until the server
// takes it but for a rare race with another program, which then fails the start loudly.
int freePort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(probe);
    return port;
}

bool writeFile(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile file(path);
    return file.open(mode) && file.write(bytes) == bytes.size();
}

} // namespace

PostgresCluster::PostgresCluster()
{
    if (!m_folder.isValid())
        m_error = QStringLiteral("no scratch folder for the cluster");
    else if (make() && start())
        createDatabase();
}

PostgresCluster::~PostgresCluster()
{
    stop();
}

bool PostgresCluster::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    m_error = QStringLiteral("%1 %2 failed: %3")
                  .arg(program, arguments.join(QLatin1Char(' ')), QString::fromUtf8(process.readAll()));
    return false;
}

bool PostgresCluster::runAsOwner(const QString& program, const QStringList& arguments)
{
    if (geteuid() != 0)
        return run(kPrograms + program, arguments);
    return run(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                      QStringLiteral("--"), kPrograms + program} +
                                              arguments);
}

bool PostgresCluster::makeCertificates()
{
    const QString folder = m_folder.path() + QLatin1Char('/');
    const QStringList key{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto authority = [&](const QString& name, const QString& commonName) {
        return run(QStringLiteral("openssl"),
                   QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key +
                       QStringList{QStringLiteral("-keyout"), folder + name + QStringLiteral(".key"),
                                   QStringLiteral("-out"), folder + name + QStringLiteral(".crt"),
                                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                   commonName});
    };
    // The certificate names the server localhost alone, so that a client reaching it by its
    // number sees verify-full refuse the name, as it would on a real network.
    return authority(QStringLiteral("authority"), QStringLiteral("/CN=Sentrel test authority")) &&
           authority(QStringLiteral("stranger"), QStringLiteral("/CN=Sentrel test authority")) &&
           writeFile(folder + QStringLiteral("server.ext"), "subjectAltName=DNS:localhost\n") &&
           run(QStringLiteral("openssl"),
               QStringList{QStringLiteral("req")} + key +
                   QStringList{QStringLiteral("-keyout"), folder + QStringLiteral("server.key"),
                               QStringLiteral("-out"), folder + QStringLiteral("server.csr"),
                               QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
           run(QStringLiteral("openssl"),
               {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                folder + QStringLiteral("server.csr"), QStringLiteral("-CA"),
                folder + QStringLiteral("authority.crt"), QStringLiteral("-CAkey"),
                folder + QStringLiteral("authority.key"), QStringLiteral("-CAcreateserial"),
                QStringLiteral("-out"), folder + QStringLiteral("server.crt"), QStringLiteral("-days"),
                QStringLiteral("2"), QStringLiteral("-extfile"), folder + QStringLiteral("server.ext")});
}

bool PostgresCluster::giveToServer(const QString& path)
{
    const passwd* owner = getpwnam("postgres");
    if (!owner) {
        m_error = QStringLiteral("there is no account postgres (apt-get install postgresql-15)");
        return false;
    }
    if (chown(QFile::encodeName(path).constData(), owner->pw_uid, owner->pw_gid) == 0)
        return true;
    m_error = QStringLiteral("cannot give %1 to the account postgres").arg(path);
    return false;
}

bool PostgresCluster::make()
{
    m_port = freePort();
    if (m_port == 0) {
        m_error = QStringLiteral("no free port on 127.0.0.1");
        return false;
    }
    if (!makeCertificates())
        return false;
    const QString passwordFile = m_folder.filePath(QStringLiteral("admin.password"));
    if (!writeFile(passwordFile, kAdminPassword) ||
        !QFile::copy(m_folder.filePath(QStringLiteral("server.key")),
                     m_folder.filePath(QStringLiteral("data.key")))) {
        m_error = QStringLiteral("cannot write into the scratch folder");
        return false;
    }
    // The server's account must reach its folder and read the password.
    if (geteuid() == 0 &&
        (chmod(QFile::encodeName(m_folder.path()).constData(), 0711) != 0 || !QDir().mkdir(dataFolder()) ||
         !giveToServer(dataFolder()) || chmod(QFile::encodeName(dataFolder()).constData(), 0700) != 0 ||
         !giveToServer(passwordFile)))
        return false;
    if (!runAsOwner(QStringLiteral("initdb"),
                    {QStringLiteral("--pgdata=") + dataFolder(),
                     QStringLiteral("--username=") + QString::fromUtf8(kAdmin),
                     QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("--auth-local=reject"),
                     QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--encoding=UTF8"),
                     QStringLiteral("--no-locale"), QStringLiteral("--no-sync")}))
        return false;
    // TLS only, with a password, on the loopback alone; room for the benchmark's many machines.
    // The socket goes in the cluster's own folder, so the machine's server is never in the way.
    const QByteArray settings = QStringLiteral("listen_addresses = '127.0.0.1'\n"
                                               "port = %1\n"
                                               "unix_socket_directories = '%2'\n"
                                               "ssl = on\n"
                                               "ssl_cert_file = 'server.crt'\n"
                                               "ssl_key_file = 'server.key'\n"
                                               "max_connections = 400\n"
                                               "fsync = off\n")
                                    .arg(m_port)
                                    .arg(dataFolder())
                                    .toUtf8();
    const QString data = dataFolder() + QLatin1Char('/');
    if (!writeFile(data + QStringLiteral("postgresql.conf"), settings, QIODevice::Append) ||
        !writeFile(data + QStringLiteral("pg_hba.conf"), "hostssl all all 127.0.0.1/32 scram-sha-256\n") ||
        !QFile::copy(m_folder.filePath(QStringLiteral("server.crt")), data + QStringLiteral("server.crt")) ||
        !QFile::rename(m_folder.filePath(QStringLiteral("data.key")), data + QStringLiteral("server.key"))) {
        m_error = QStringLiteral("cannot configure the cluster in %1").arg(dataFolder());
        return false;
    }
    QFile::setPermissions(data + QStringLiteral("server.key"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return geteuid() != 0 || (giveToServer(data + QStringLiteral("server.crt")) &&
                              giveToServer(data + QStringLiteral("server.key")));
}

bool PostgresCluster::start()
{
    if (!m_running)
        m_running =
            runAsOwner(QStringLiteral("pg_ctl"),
                       {QStringLiteral("--pgdata=") + dataFolder(),
                        QStringLiteral("--log=") + dataFolder() + QStringLiteral("/server.log"),
                        QStringLiteral("--wait"), QStringLiteral("--timeout=60"), QStringLiteral("start")});
    return m_running;
}

bool PostgresCluster::createDatabase()
{
    return run(QStringLiteral("env"),
               {QStringLiteral("PGPASSWORD=") + QString::fromUtf8(kAdminPassword),
                kPrograms + QStringLiteral("createdb"), QStringLiteral("--host=127.0.0.1"),
                QStringLiteral("--port=") + QString::number(m_port),
                QStringLiteral("--username=") + QString::fromUtf8(kAdmin), QString::fromUtf8(kDatabase)});
}

bool PostgresCluster::stop()
{
    if (!m_running)
        return true;
    m_running = !runAsOwner(QStringLiteral("pg_ctl"),
                            {QStringLiteral("--pgdata=") + dataFolder(), QStringLiteral("--wait"),
                             QStringLiteral("--mode=fast"), QStringLiteral("stop")});
    return !m_running;
}

QString PostgresCluster::address(const QString& user, const QString& password, const QString& authority) const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setPassword(password);
    url.setHost(QStringLiteral("localhost"));
    url.setPort(m_port);
    url.setPath(QLatin1Char('/') + QString::fromUtf8(kDatabase));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("sslrootcert"), authority);
    url.setQuery(query);
    return url.toString();
}

QString PostgresCluster::adminAddress() const
{
    return address(QString::fromUtf8(kAdmin), QString::fromUtf8(kAdminPassword), authority());
}
