// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dns/dns_wire.h"

#include <QString>

#include <chrono>
#include <vector>

// An IPv4 or IPv6 address a reply gave, and how long it holds.
struct AnsweredAddress {
    // 4 or 16 bytes, in network order.
    QByteArray bytes;
    std::chrono::seconds lifetime{0};

    bool isIpv6() const { return bytes.size() == 16; }
    // "192.0.2.1", "2001:db8::1".
    QString text() const;
    bool operator==(const AnsweredAddress&) const = default;
};

// The A and AAAA records of the answer section of `reply`, which `parsed` reads.
std::vector<AnsweredAddress> answeredAddresses(QByteArrayView reply, const DnsMessage& parsed);
