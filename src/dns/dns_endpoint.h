// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>

#include <optional>
#include <sys/socket.h>
#include <vector>

// An IPv4 or IPv6 address and a port, as the socket calls take them.
struct DnsEndpoint {
    sockaddr_storage address{};
    socklen_t length = 0;

    // `host` is a numeric address ("127.0.0.1", "::1", "fe80::1%eth0"); nothing for a name.
    static std::optional<DnsEndpoint> of(const QString& host, quint16 port);
    int family() const { return address.ss_family; }
    quint16 port() const;
    // "127.0.0.1 port 53", "::1 port 53".
    QString text() const;
};

// The name servers of resolv.conf's "nameserver" lines, on port 53, in their order; as the C
// library does, 127.0.0.1 when there is none.
Result<std::vector<DnsEndpoint>>
readNameServers(const QString& resolvConfPath = QStringLiteral("/etc/resolv.conf"));

// The system's text for errno's value.
QString systemErrorText(int error);
