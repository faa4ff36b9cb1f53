// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_query.h"

#include <algorithm>

ReadQuery readDnsQuery(QByteArrayView message)
{
    ReadQuery read;
    if (message.size() < kDnsHeaderSize)
        return read;
    const std::uint16_t flags = dnsRead16(message, 2);
    if ((flags & kDnsFlagResponse) != 0)
        return read;
    read.outcome = ReadQuery::Outcome::Refuse;
    if (dnsOpcode(flags) != 0) {
        read.refusal = DnsRcode::NotImp;
        return read;
    }
    std::optional<DnsMessage> parsed = parseDnsMessage(message);
    if (!parsed || parsed->questions.size() != 1)
        return read;
    read.outcome = ReadQuery::Outcome::Answer;
    read.query.id = parsed->id;
    read.query.flags = flags;
    read.query.question = std::move(parsed->questions.front());
    for (const DnsRecord& record : parsed->additional) {
        // An EDNS record's class is the client's UDP size; below 512 means 512.
        if (record.type == kDnsTypeOpt)
            read.query.udpLimit = std::max(record.klass, kDnsPlainUdpSize);
    }
    return read;
}
