// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "central/central_address.h"
#include "core/result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

// One connection to the central server, as the role its address names, through Qt's PostgreSQL
// driver. Closed when it goes.
class CentralConnection {
public:
    // Connects, or says why it cannot: the server unreachable, its certificate or name not the
    // expected ones, the role or its password refused.
    static Result<std::unique_ptr<CentralConnection>> open(const CentralAddress& address);
    ~CentralConnection();
    CentralConnection(const CentralConnection&) = delete;
    CentralConnection& operator=(const CentralConnection&) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }
    const CentralAddress& address() const { return m_address; }

    // Runs one statement with `values` bound to its placeholders, in order; its rows are read
    // forward from the query returned.
    Result<QSqlQuery> run(const QString& statement, const QVariantList& values = {}) const;
    // Runs one statement with values that are secrets (a parent's code), in placeholders $1, $2,
    // ...: libpq sends them apart from the statement's text, so that no log of the server, nor its
    // word of a statement it refused, holds them. Gives the first column of the first row, as
    // text; nothing when there is none.
    Result<QVariant> runWithSecrets(const QString& statement, const QVariantList& values) const;
    // The form of a role's password the server keeps (its SCRAM-SHA-256 verifier), made here: a
    // statement that sets a password with it carries no password, for the server or its log.
    Result<QString> passwordVerifier(const QString& password) const;
    // Runs a script of several statements, without values.
    Status runScript(const QString& script) const;
    // Runs `work` in one transaction: committed when it succeeds, rolled back when it fails.
    Status inTransaction(const std::function<Status()>& work) const;
    // What a statement on a connection the server dropped fails with.
    QString lostConnection() const;

private:
    CentralConnection(QString name, CentralAddress address);

    QString m_name;
    CentralAddress m_address;
};
