// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/answered_addresses.h"

#include <arpa/inet.h>
#include <sys/socket.h>

QString AnsweredAddress::text() const
{
    char text[INET6_ADDRSTRLEN] = "";
    inet_ntop(isIpv6() ? AF_INET6 : AF_INET, bytes.constData(), text, sizeof text);
    return QString::fromLatin1(text);
}

std::vector<AnsweredAddress> answeredAddresses(QByteArrayView reply, const DnsMessage& parsed)
{
    std::vector<AnsweredAddress> addresses;
    for (const DnsRecord& record : parsed.answers) {
        const bool four = record.type == kDnsTypeA && record.rdataLength == 4;
        const bool sixteen = record.type == kDnsTypeAaaa && record.rdataLength == 16;
        if (record.klass == kDnsClassIn && (four || sixteen))
            addresses.push_back({reply.sliced(record.rdataOffset, record.rdataLength).toByteArray(),
                                 std::chrono::seconds(record.ttl)});
    }
    return addresses;
}
