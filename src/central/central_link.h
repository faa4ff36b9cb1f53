// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "central/central_address.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The service's link to a central server, kept in a folder of the state folder that root alone
// can read (its name is no account's): the machine's own address, with the password of its role,
// the authority that signed the server's certificate, the versions of the accounts' copies and
// the usage waiting for the server.
class CentralLink {
public:
    explicit CentralLink(const QString& stateFolder);

    // The machine's address; nothing when the machine joined no server.
    Result<std::optional<CentralAddress>> read() const;
    // Keeps the address, with `authority` (PEM) as the one to trust; each file appears whole.
    // Gives the address as kept: it names the kept authority.
    Result<CentralAddress> write(CentralAddress address, const QByteArray& authority) const;
    // Forgets the server; the accounts keep their last copy as their own rules.
    Status remove() const;

    QString versionsFile() const { return m_folder + QStringLiteral("/versions"); }
    QString usageFile() const { return m_folder + QStringLiteral("/usage"); }

private:
    QString linkFile() const { return m_folder + QStringLiteral("/link"); }
    QString authorityFile() const { return m_folder + QStringLiteral("/authority.crt"); }

    QString m_folder;
};
