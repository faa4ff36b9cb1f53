// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dns/dns_query.h"

#include <chrono>

// The messages the resolver writes itself, rather than relays.

// The answer to a message refused as it came: its ID and operation, no question, `rcode`.
// Needs the header of the message (readDnsQuery refuses nothing shorter).
QByteArray refusalReply(QByteArrayView message, DnsRcode rcode);
// The question alone, answered `rcode` (NXDOMAIN for a blocked name, SERVFAIL when no upstream
// answers).
QByteArray plainReply(const DnsQuery& query, DnsRcode rcode);
// `reply` cut to its header and question, marked truncated: the client asks again over TCP.
QByteArray truncatedReply(QByteArrayView reply, const DnsQuery& query);

// What the resolver asks an upstream server: the question, recursion desired, and an EDNS record
// offering `udpSize` bytes of answer.
QByteArray upstreamQuery(std::uint16_t id, const DnsQuestion& question, std::uint16_t udpSize);

// The answer to `query` as an alias of `target`: a CNAME record to it, then the records of the
// query's type that `targetAnswer` (an upstream's answer for the target) holds, with its rcode.
QByteArray aliasReply(const DnsQuery& query, std::string_view target, QByteArrayView targetAnswer,
                      const DnsMessage& parsedTarget);

// `answer` (an upstream's or the cache's) as the reply to `query`: the client's ID, and its own
// spelling of the name in the question, as some clients check.
QByteArray relayedReply(QByteArray answer, const DnsQuery& query);
