// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_reply.h"

#include <algorithm>

namespace {

// A CNAME's lifetime when the target's answer gives none.
constexpr std::uint32_t kAliasTtl = 300;

std::uint16_t replyFlags(std::uint16_t queryFlags, DnsRcode rcode)
{
    return static_cast<std::uint16_t>(kDnsFlagResponse | (queryFlags & 0x7800) |
                                      (queryFlags & kDnsFlagRecursionDesired) | kDnsFlagRecursionAvailable |
                                      static_cast<std::uint16_t>(rcode));
}

QByteArray header(std::uint16_t id, std::uint16_t flags, std::uint16_t questions, std::uint16_t answers)
{
    QByteArray message;
    message.reserve(512);
    dnsAppend16(message, id);
    dnsAppend16(message, flags);
    dnsAppend16(message, questions);
    dnsAppend16(message, answers);
    dnsAppend16(message, 0);
    dnsAppend16(message, 0);
    return message;
}

void appendQuestion(QByteArray& message, const DnsQuestion& question)
{
    message.append(question.wireName);
    dnsAppend16(message, question.type);
    dnsAppend16(message, question.klass);
}

// Types whose data may hold compressed names, pointing into the message they came in, so they
// cannot be copied into another.
bool holdsCompressedNames(std::uint16_t type)
{
    return type == kDnsTypeNs || type == kDnsTypeCname || type == kDnsTypeSoa || type == kDnsTypePtr ||
           type == kDnsTypeMx;
}

} // namespace

QByteArray refusalReply(QByteArrayView message, DnsRcode rcode)
{
    return header(dnsRead16(message, 0), replyFlags(dnsRead16(message, 2), rcode), 0, 0);
}

QByteArray plainReply(const DnsQuery& query, DnsRcode rcode)
{
    QByteArray reply = header(query.id, replyFlags(query.flags, rcode), 1, 0);
    appendQuestion(reply, query.question);
    return reply;
}

QByteArray truncatedReply(QByteArrayView reply, const DnsQuery& query)
{
    QByteArray cut = header(query.id, dnsRead16(reply, 2) | kDnsFlagTruncated, 1, 0);
    appendQuestion(cut, query.question);
    return cut;
}

QByteArray upstreamQuery(std::uint16_t id, const DnsQuestion& question, std::uint16_t udpSize)
{
    QByteArray message = header(id, kDnsFlagRecursionDesired, 1, 0);
    dnsWrite16(message, 10, 1);
    appendQuestion(message, question);
    // The EDNS record: the root's name, its type, the size as its class, no flags, no options.
    message.append('\0');
    dnsAppend16(message, kDnsTypeOpt);
    dnsAppend16(message, udpSize);
    dnsAppend32(message, 0);
    dnsAppend16(message, 0);
    return message;
}

QByteArray aliasReply(const DnsQuery& query, std::string_view target, QByteArrayView targetAnswer,
                      const DnsMessage& parsedTarget)
{
    std::vector<const DnsRecord*> copied;
    std::uint32_t ttl = kAliasTtl;
    for (const DnsRecord& record : parsedTarget.answers) {
        if (record.type == query.question.type && record.klass == query.question.klass &&
            !holdsCompressedNames(record.type)) {
            copied.push_back(&record);
            ttl = std::min(ttl, record.ttl);
        }
    }
    QByteArray reply = header(query.id, replyFlags(query.flags, dnsRcode(parsedTarget.flags)), 1,
                              static_cast<std::uint16_t>(1 + copied.size()));
    appendQuestion(reply, query.question);

    const QByteArray targetName = dnsWireName(target);
    // The CNAME record's owner is the question's name, at the end of the header.
    dnsAppend16(reply, 0xC000 | kDnsHeaderSize);
    dnsAppend16(reply, kDnsTypeCname);
    dnsAppend16(reply, query.question.klass);
    dnsAppend32(reply, ttl);
    dnsAppend16(reply, static_cast<std::uint16_t>(targetName.size()));
    const auto targetAt = static_cast<std::uint16_t>(reply.size());
    reply.append(targetName);
    for (const DnsRecord* record : copied) {
        dnsAppend16(reply, 0xC000 | targetAt);
        dnsAppend16(reply, record->type);
        dnsAppend16(reply, record->klass);
        dnsAppend32(reply, record->ttl);
        dnsAppend16(reply, record->rdataLength);
        reply.append(targetAnswer.sliced(record->rdataOffset, record->rdataLength));
    }
    return reply;
}

QByteArray relayedReply(QByteArray answer, const DnsQuery& query)
{
    dnsWrite16(answer, 0, query.id);
    const QByteArray& name = query.question.wireName;
    // The upstream's question matched the client's but for letter case, so it has the same length
    // when written uncompressed, as questions are.
    if (dnsRead16(answer, 4) == 1 && answer.size() >= kDnsHeaderSize + name.size() &&
        QByteArrayView(answer).sliced(kDnsHeaderSize, name.size()).compare(name, Qt::CaseInsensitive) == 0)
        answer.replace(kDnsHeaderSize, name.size(), name);
    return answer;
}
