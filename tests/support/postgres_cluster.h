// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

// A PostgreSQL 15 cluster of the test's own, made with initdb in a scratch folder and removed
// with it. It listens on a free port of 127.0.0.1 and takes TLS connections only, with a password,
// its certificate signed by an authority made for the test. Run as root, the server runs as the
// account `postgres` (initdb refuses root).
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // What went wrong when the cluster could not be made or started; empty while all is well.
    const QString& error() const { return m_error; }

    bool start();
    bool stop();

    int port() const { return m_port; }
    // The cluster's own folder: its files, its log, the server's pid file.
    QString dataFolder() const { return m_folder.filePath(QStringLiteral("data")); }
    // The superuser's address, for `sentrelctl central init`, with the test's authority.
    QString adminAddress() const;
    // An address on the cluster's database for `user`, verified against `authority`.
    QString address(const QString& user, const QString& password, const QString& authority) const;
    // The authority that signed the server's certificate.
    QString authority() const { return m_folder.filePath(QStringLiteral("authority.crt")); }
    // An authority that signed nothing of the server's: a client that trusts it must refuse it.
    QString strangerAuthority() const { return m_folder.filePath(QStringLiteral("stranger.crt")); }

    static constexpr const char* kAdmin = "sentrel_admin";
    static constexpr const char* kAdminPassword = "admin-secret";
    static constexpr const char* kDatabase = "sentrel";

private:
    bool make();
    bool makeCertificates();
    bool createDatabase();
    // Run as root, the server's account owns what the server reads.
    bool giveToServer(const QString& path);
    // Runs a PostgreSQL program as the cluster's owner; false with the error kept when it fails.
    bool runAsOwner(const QString& program, const QStringList& arguments);
    bool run(const QString& program, const QStringList& arguments);

    QTemporaryDir m_folder;
    int m_port = 0;
    bool m_running = false;
    QString m_error;
};
