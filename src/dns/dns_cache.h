// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dns/dns_clock.h"
#include "dns/dns_wire.h"

#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The upstream servers' answers, kept by question (name, type, class) for as long as their
// records live, and never longer than the limits. It holds what the upstream said, never what the
// account's rules made of it: the rules judge every query before the cache is asked, so a change
// of the rules needs nothing of the cache.
class DnsCache {
public:
    struct Limits {
        std::size_t entries = 10000;
        std::chrono::seconds longest{std::chrono::hours(24)};
        // An answer that a name, or its type, does not exist (RFC 2308).
        std::chrono::seconds longestNegative{std::chrono::minutes(5)};
    };

    explicit DnsCache(const DnsClock& clock, Limits limits);
    DnsCache(const DnsCache&) = delete;
    DnsCache& operator=(const DnsCache&) = delete;

    // Keeps `answer`, which `parsed` reads and which answers `question`, when it may be kept: a
    // NOERROR answer for the smallest lifetime of its records, an NXDOMAIN or empty one for the
    // lifetime its SOA record gives. Any other, or one with no lifetime, is not kept.
    void store(const DnsQuestion& question, QByteArray answer, const DnsMessage& parsed);
    // The answer kept, its records' lifetimes counted down by the time it was kept.
    std::optional<QByteArray> find(const DnsQuestion& question);

    std::size_t size() const { return m_entries.size(); }
    void clear();

private:
    struct Entry {
        QByteArray answer;
        // Where each record's lifetime sits, and what it was.
        std::vector<std::pair<qsizetype, std::uint32_t>> lifetimes;
        DnsClock::TimePoint stored;
        DnsClock::TimePoint expires;
        std::list<std::string>::iterator recent;
    };

    static std::string keyOf(const DnsQuestion& question);
    std::optional<std::chrono::seconds> lifetimeOf(QByteArrayView answer, const DnsMessage& parsed) const;
    void erase(std::unordered_map<std::string, Entry>::iterator entry);

    const DnsClock& m_clock;
    Limits m_limits;
    std::unordered_map<std::string, Entry> m_entries;
    // Keys from the most recently used to the least.
    std::list<std::string> m_recent;
};
