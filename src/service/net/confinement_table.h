// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <vector>

// The nftables table `inet sentrel`, which holds each managed account's sockets to what the
// account may reach: the machine's own loopback, the service's resolver (every query of the
// account to port 53 is sent there), the addresses the resolver answered for a domain a parent
// allows (kept in the account's sets with their lifetime), and every socket of the browser the
// service placed in the account's cgroup. Everything else of the account is refused at once,
// never left to hang.
struct ConfinedAccount {
    uint uid = 0;
    // The port, on 127.0.0.1 and ::1, where the resolver answers this account.
    quint16 resolverPort = 0;
};

// The cgroup, below the root of the cgroup2 hierarchy, where the account's placed browser runs.
QString browserCgroupOf(uint uid);
// The names of the account's sets of allowed addresses, for IPv4 and IPv6.
QString allowedSetOf(uint uid, int ipVersion);

// The nft script that puts the table, for these accounts alone, in place of the one before, in
// one transaction: no moment without it. The cgroups must exist when it is loaded.
QString confinementScript(const std::vector<ConfinedAccount>& accounts);
// The nft script that takes the table away; nothing is left of it.
QString removalScript();
