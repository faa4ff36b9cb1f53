// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "dns/dns_policy.h"

#include <QString>
#include <QStringList>

// Where an account's DNS policy is read from: its site database and the delivered list of
// encrypted-DNS and VPN hosts.

// A list of hosts, one a line, "#" beginning a comment; each host in its stored form, as the
// categories keep domains. A line that names no host is skipped.
Result<DomainSet> readHostList(const QString& path);

// The entries of the black list (`liste`) that are a bare host ("example.org"; not an address,
// a path or a pattern), which stop the host and every name below it.
Result<DomainSet> readBlackListHosts(const QString& databasePath);

// The domains a parent typed, as DomainSet compares them; those that name no host are skipped.
DomainSet domainsOf(const QStringList& typed);

// The policy of the account whose site database is at `databasePath`.
Result<std::shared_ptr<const DnsPolicy>> loadDnsPolicy(const QString& databasePath,
                                                       const QString& encryptedDnsListPath,
                                                       const QStringList& allowedDestinations,
                                                       DnsChoices choices);
