// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_cache.h"

#include <algorithm>

namespace {

// The last field of an SOA record's data: how long a resolver may say that a name is not there.
std::uint32_t soaMinimum(QByteArrayView answer, const DnsRecord& soa)
{
    if (soa.rdataLength < 4)
        return 0;
    const qsizetype at = soa.rdataOffset + soa.rdataLength - 4;
    return (std::uint32_t{dnsRead16(answer, at)} << 16) | dnsRead16(answer, at + 2);
}

} // namespace

DnsCache::DnsCache(const DnsClock& clock, Limits limits)
    : m_clock(clock)
    , m_limits(limits)
{
}

std::string DnsCache::keyOf(const DnsQuestion& question)
{
    // A name holds no NUL: DnsQuestion escapes it.
    std::string key = question.name;
    key.push_back('\0');
    key.push_back(static_cast<char>(question.type >> 8));
    key.push_back(static_cast<char>(question.type & 0xFF));
    key.push_back(static_cast<char>(question.klass >> 8));
    key.push_back(static_cast<char>(question.klass & 0xFF));
    return key;
}

std::optional<std::chrono::seconds> DnsCache::lifetimeOf(QByteArrayView answer,
                                                         const DnsMessage& parsed) const
{
    const DnsRcode rcode = dnsRcode(parsed.flags);
    const bool negative =
        rcode == DnsRcode::NxDomain || (rcode == DnsRcode::NoError && parsed.answers.empty());
    if (rcode != DnsRcode::NoError && !negative)
        return std::nullopt;
    if ((parsed.flags & kDnsFlagTruncated) != 0)
        return std::nullopt;
    std::optional<std::uint32_t> smallest;
    const auto take = [&](std::uint32_t ttl) { smallest = std::min(smallest.value_or(ttl), ttl); };
    if (negative) {
        // The SOA's lifetime, and its minimum field, bound how long the name may be said missing.
        for (const DnsRecord& record : parsed.authority) {
            if (record.type == kDnsTypeSoa) {
                take(record.ttl);
                take(soaMinimum(answer, record));
            }
        }
        if (!smallest)
            return std::nullopt;
    }
    for (const DnsRecord& record : parsed.answers)
        take(record.ttl);
    if (!smallest || *smallest == 0)
        return std::nullopt;
    return std::min(std::chrono::seconds(*smallest), negative ? m_limits.longestNegative : m_limits.longest);
}

void DnsCache::store(const DnsQuestion& question, QByteArray answer, const DnsMessage& parsed)
{
    const std::optional<std::chrono::seconds> lifetime = lifetimeOf(answer, parsed);
    if (!lifetime || m_limits.entries == 0)
        return;

    Entry entry;
    const auto keep = [&](const std::vector<DnsRecord>& records) {
        for (const DnsRecord& record : records) {
            if (record.type != kDnsTypeOpt)
                entry.lifetimes.emplace_back(record.ttlOffset, record.ttl);
        }
    };
    keep(parsed.answers);
    keep(parsed.authority);
    keep(parsed.additional);
    entry.answer = std::move(answer);
    entry.stored = m_clock.now();
    entry.expires = entry.stored + *lifetime;

    const std::string key = keyOf(question);
    if (auto existing = m_entries.find(key); existing != m_entries.end())
        erase(existing);
    while (m_entries.size() >= m_limits.entries)
        erase(m_entries.find(m_recent.back()));
    m_recent.push_front(key);
    entry.recent = m_recent.begin();
    m_entries.emplace(key, std::move(entry));
}

std::optional<QByteArray> DnsCache::find(const DnsQuestion& question)
{
    const auto found = m_entries.find(keyOf(question));
    if (found == m_entries.end())
        return std::nullopt;
    Entry& entry = found->second;
    const DnsClock::TimePoint now = m_clock.now();
    if (now >= entry.expires) {
        erase(found);
        return std::nullopt;
    }
    m_recent.splice(m_recent.begin(), m_recent, entry.recent);
    const auto age = static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(now - entry.stored).count());
    QByteArray answer = entry.answer;
    for (const auto& [offset, ttl] : entry.lifetimes)
        dnsWrite32(answer, offset, ttl > age ? ttl - age : 0);
    return answer;
}

void DnsCache::clear()
{
    m_entries.clear();
    m_recent.clear();
}

void DnsCache::erase(std::unordered_map<std::string, Entry>::iterator entry)
{
    m_recent.erase(entry->second.recent);
    m_entries.erase(entry);
}
