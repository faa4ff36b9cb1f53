// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_cache.h"
#include "dns_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class ManualClock final : public DnsClock {
public:
    TimePoint now() const override { return m_now; }
    void advance(std::chrono::seconds by) { m_now += by; }

private:
    TimePoint m_now{std::chrono::hours(1000)};
};

DnsQuestion questionOf(const QByteArray& name, std::uint16_t type = kDnsTypeA)
{
    return parseDnsMessage(QByteArray(DnsBytes().header(0x0100, 1).name(name).u16(type).u16(1)))
        ->questions.front();
}

// A NOERROR answer of `name` with one A record of each lifetime.
QByteArray answerWith(const QByteArray& name, std::initializer_list<std::uint32_t> ttls,
                      std::uint16_t flags = 0x8180)
{
    DnsBytes answer =
        DnsBytes().header(flags, 1, static_cast<std::uint16_t>(ttls.size())).name(name).u16(1).u16(1);
    int last = 1;
    for (std::uint32_t ttl : ttls)
        answer.pointer(12).u16(1).u16(1).u32(ttl).u16(4).bytes({192, 0, 2, last++});
    return answer;
}

// NXDOMAIN, with an SOA record of that lifetime and minimum when `soaTtl` is given.
QByteArray missing(const QByteArray& name, std::optional<std::uint32_t> soaTtl, std::uint32_t minimum = 0)
{
    DnsBytes answer = DnsBytes().header(0x8183, 1, 0, soaTtl ? 1 : 0).name(name).u16(1).u16(1);
    if (soaTtl) {
        // Its data: the server's and the keeper's names, then serial, refresh, retry, expire and minimum.
        const QByteArray names = DnsBytes().name("ns.example").name("admin.example");
        answer.name("example")
            .u16(kDnsTypeSoa)
            .u16(1)
            .u32(*soaTtl)
            .u16(static_cast<std::uint16_t>(names.size() + 20));
        answer.raw(names).u32(1).u32(3600).u32(600).u32(86400).u32(minimum);
    }
    return answer;
}

class DnsCacheTest : public testing::Test {
protected:
    void keep(const QByteArray& name, const QByteArray& answer, std::uint16_t type = kDnsTypeA)
    {
        const std::optional<DnsMessage> parsed = parseDnsMessage(answer);
        ASSERT_TRUE(parsed);
        cache.store(questionOf(name, type), answer, *parsed);
    }
    // The lifetimes of the kept answer's records, or nothing when none is kept.
    std::optional<std::vector<std::uint32_t>> keptLifetimes(const QByteArray& name,
                                                            std::uint16_t type = kDnsTypeA)
    {
        const std::optional<QByteArray> kept = cache.find(questionOf(name, type));
        if (!kept)
            return std::nullopt;
        std::vector<std::uint32_t> lifetimes;
        const std::optional<DnsMessage> parsed = parseDnsMessage(*kept);
        for (const auto* section : {&parsed->answers, &parsed->authority})
            for (const DnsRecord& record : *section)
                lifetimes.push_back(record.ttl);
        return lifetimes;
    }

    ManualClock clock;
    DnsCache cache{clock, DnsCache::Limits{3, 24h, 300s}};
};

TEST_F(DnsCacheTest, KeepsAnAnswerForItsSmallestLifetimeCountingItDown)
{
    keep("www.example.com", answerWith("www.example.com", {600, 60}));
    EXPECT_EQ(keptLifetimes("www.example.com"), (std::vector<std::uint32_t>{600, 60}));
    clock.advance(45s);
    EXPECT_EQ(keptLifetimes("www.example.com"), (std::vector<std::uint32_t>{555, 15}));
    clock.advance(15s);
    EXPECT_EQ(keptLifetimes("www.example.com"), std::nullopt);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(DnsCacheTest, KeepsEachTypeOfANameApart)
{
    keep("www.example.com", answerWith("www.example.com", {60}));
    EXPECT_TRUE(keptLifetimes("WWW.Example.COM"));
    EXPECT_FALSE(keptLifetimes("www.example.com", kDnsTypeAaaa));
    EXPECT_FALSE(keptLifetimes("example.com"));
}

TEST_F(DnsCacheTest, KeepsAMissingNameForTheLifetimeItsSoaGivesAtMostTheLimit)
{
    struct Case {
        const char* what;
        QByteArray answer;
        std::optional<std::chrono::seconds> kept;
    };
    const Case cases[] = {
        {"an SOA minimum below its lifetime", missing("gone.example", 3600, 30), 30s},
        {"an SOA lifetime below its minimum", missing("gone.example", 20, 3600), 20s},
        {"a long SOA, cut to the limit", missing("gone.example", 86400, 86400), 300s},
        {"no SOA", missing("gone.example", std::nullopt), std::nullopt},
        {"a lifetime of 0", answerWith("gone.example", {0}), std::nullopt},
        {"a SERVFAIL", answerWith("gone.example", {60}, 0x8182), std::nullopt},
        {"a truncated answer", answerWith("gone.example", {60}, 0x8380), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache.clear();
        keep("gone.example", c.answer);
        if (!c.kept) {
            EXPECT_FALSE(keptLifetimes("gone.example"));
            continue;
        }
        clock.advance(*c.kept - 1s);
        EXPECT_TRUE(keptLifetimes("gone.example"));
        clock.advance(1s);
        EXPECT_FALSE(keptLifetimes("gone.example"));
    }
}

TEST_F(DnsCacheTest, LetsTheLeastRecentlyUsedGoWhenFull)
{
    for (const char* name : {"a.example", "b.example", "c.example"})
        keep(name, answerWith(name, {60}));
    EXPECT_TRUE(keptLifetimes("a.example"));
    keep("d.example", answerWith("d.example", {60}));
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_TRUE(keptLifetimes("a.example"));
    EXPECT_FALSE(keptLifetimes("b.example"));
    EXPECT_TRUE(keptLifetimes("d.example"));
}

} // namespace
