// SPDX-License-Identifier: GPL-3.0-or-later
// A DNS message as a client or an upstream server could send it: read as a query and as an
// answer, each reply the resolver would make of it must read back, and an answer the cache keeps
// must come back out of it whole, so that no message reaches past its bytes or loops the reader.
//
// The input: one message, as it came in a datagram.
#include "dns/dns_cache.h"
#include "dns/dns_reply.h"
#include "fuzz_target.h"

namespace {

class StillClock final : public DnsClock {
public:
    TimePoint now() const override { return TimePoint(std::chrono::hours(1)); }
};

void checkRecords(const std::vector<DnsRecord>& records, qsizetype size)
{
    for (const DnsRecord& record : records) {
        FUZZ_CHECK(record.ttlOffset + 4 <= size);
        FUZZ_CHECK(record.rdataOffset + record.rdataLength <= size);
        FUZZ_CHECK(record.name.size() <= 4 * 255);
    }
}

void checkReadsBack(const QByteArray& reply)
{
    FUZZ_CHECK(parseDnsMessage(reply).has_value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray message(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<DnsMessage> parsed = parseDnsMessage(message);
    if (parsed) {
        checkRecords(parsed->answers, message.size());
        checkRecords(parsed->authority, message.size());
        checkRecords(parsed->additional, message.size());
    }

    const ReadQuery read = readDnsQuery(message);
    if (read.outcome == ReadQuery::Outcome::Refuse)
        checkReadsBack(refusalReply(message, read.refusal));
    if (read.outcome != ReadQuery::Outcome::Answer)
        return 0;
    const DnsQuery& query = read.query;
    FUZZ_CHECK(parsed.has_value() && query.question.wireName.size() <= 255);
    const QByteArray plain = plainReply(query, DnsRcode::NxDomain);
    checkReadsBack(plain);
    checkReadsBack(truncatedReply(plain, query));
    checkReadsBack(upstreamQuery(1, query.question, 1232));
    // The message itself taken as the upstream's answer, to an alias and to the question.
    checkReadsBack(aliasReply(query, "forcesafesearch.google.com", message, *parsed));
    checkReadsBack(relayedReply(message, query));

    StillClock clock;
    DnsCache cache(clock, DnsCache::Limits());
    cache.store(query.question, message, *parsed);
    if (const std::optional<QByteArray> kept = cache.find(query.question))
        FUZZ_CHECK(kept->size() == message.size());
    return 0;
}
