// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_policy_sources.h"
#include "store/own_sites.h"
#include "temp_data_folder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Outcome = DnsPolicy::Outcome;
using Reason = DnsPolicy::Reason;

// An account's site database as the filter keeps it: an imported category's domains and urls,
// a whole site of the parent's own, and black-list entries of every shape a parent types.
class DnsPolicyTest : public testing::Test {
protected:
    void SetUp() override
    {
        data.executeSql(QStringLiteral("INSERT INTO categorie (nom, domaine, URL) VALUES ('gambling', 1, "
                                       "'casino.example'), ('gambling', 0, 'urlonly.example/games')"));
        const Status own = addOwnSite(data.folder().sitesDatabase(), QStringLiteral("own.example"));
        ASSERT_TRUE(own.ok()) << own.error().toStdString();
        data.executeSql(
            QStringLiteral("INSERT INTO liste (URL) VALUES ('Typed.Example'), ('path.example/a'), "
                           "('http://scheme.example/'), ('pattern*.example'), ('single')"));
    }

    std::shared_ptr<const DnsPolicy> policy(DnsChoices choices = {})
    {
        Result<std::shared_ptr<const DnsPolicy>> loaded =
            loadDnsPolicy(data.folder().sitesDatabase(), QStringLiteral(SENTREL_DNS_LIST),
                          {QStringLiteral("school.example")}, choices);
        EXPECT_TRUE(loaded.ok()) << loaded.error().toStdString();
        return loaded.ok() ? loaded.value() : nullptr;
    }

    TempDataFolder data;
};

struct VerdictCase {
    const char* name;
    Outcome outcome;
    Reason reason = Reason::None;
    std::string_view target = {};
};

TEST_F(DnsPolicyTest, JudgesNamesByTheAccountsRules)
{
    const VerdictCase cases[] = {
        {"casino.example", Outcome::Block, Reason::Category},
        {"www.casino.example", Outcome::Block, Reason::Category},
        {"a.b.casino.example", Outcome::Block, Reason::Category},
        {"notcasino.example", Outcome::Forward},
        {"example", Outcome::Forward},
        {"urlonly.example", Outcome::Forward},
        {"own.example", Outcome::Block, Reason::Category},
        {"cdn.own.example", Outcome::Block, Reason::Category},
        {"typed.example", Outcome::Block, Reason::BlackList},
        {"www.typed.example", Outcome::Block, Reason::BlackList},
        {"path.example", Outcome::Forward},
        {"scheme.example", Outcome::Forward},
        {"pattern.example", Outcome::Forward},
        {"dns.google", Outcome::Block, Reason::EncryptedDns},
        {"mozilla.cloudflare-dns.com", Outcome::Block, Reason::EncryptedDns},
        {"doh.mullvad.net", Outcome::Block, Reason::EncryptedDns},
        {"api.nordvpn.com", Outcome::Block, Reason::EncryptedDns},
        {"google.com", Outcome::SafeSearch, Reason::None, "forcesafesearch.google.com"},
        {"www.google.com", Outcome::SafeSearch, Reason::None, "forcesafesearch.google.com"},
        {"www.google.de", Outcome::SafeSearch, Reason::None, "forcesafesearch.google.com"},
        {"www.google.co.uk", Outcome::SafeSearch, Reason::None, "forcesafesearch.google.com"},
        {"google.com.au", Outcome::SafeSearch, Reason::None, "forcesafesearch.google.com"},
        {"maps.google.com", Outcome::Forward},
        {"www.google.evil.example", Outcome::Forward},
        {"forcesafesearch.google.com", Outcome::Forward},
        {"www.youtube.com", Outcome::SafeSearch, Reason::None, "restrict.youtube.com"},
        {"m.youtube.com", Outcome::SafeSearch, Reason::None, "restrict.youtube.com"},
        {"youtubei.googleapis.com", Outcome::SafeSearch, Reason::None, "restrict.youtube.com"},
        {"youtube.googleapis.com", Outcome::SafeSearch, Reason::None, "restrict.youtube.com"},
        {"www.youtube-nocookie.com", Outcome::SafeSearch, Reason::None, "restrict.youtube.com"},
        {"www.bing.com", Outcome::SafeSearch, Reason::None, "strict.bing.com"},
        {"bing.com", Outcome::Forward},
        {"", Outcome::Forward},
    };
    const std::shared_ptr<const DnsPolicy> judged = policy();
    ASSERT_TRUE(judged);
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DnsPolicy::Verdict verdict = judged->judge(c.name);
        EXPECT_EQ(verdict.outcome, c.outcome);
        EXPECT_EQ(verdict.reason, c.reason);
        EXPECT_EQ(verdict.target, c.target);
    }
}

TEST_F(DnsPolicyTest, LetsAParentTurnOffTheEncryptedDnsListAndSafeSearch)
{
    DnsChoices choices;
    choices.blockEncryptedDns = false;
    choices.safeSearch.searches = false;
    const std::shared_ptr<const DnsPolicy> open = policy(choices);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->judge("dns.google").outcome, Outcome::Forward);
    EXPECT_EQ(open->judge("www.google.com").outcome, Outcome::Forward);
    EXPECT_EQ(open->judge("www.bing.com").outcome, Outcome::Forward);
    EXPECT_EQ(open->judge("www.youtube.com").target, "restrict.youtube.com");
    // The account's own rules still hold.
    EXPECT_EQ(open->judge("casino.example").outcome, Outcome::Block);

    choices.safeSearch.youTube = false;
    EXPECT_EQ(policy(choices)->judge("www.youtube.com").outcome, Outcome::Forward);
}

TEST_F(DnsPolicyTest, ReportsTheAllowedDestinationsAndWhatLiesBelowThem)
{
    const std::shared_ptr<const DnsPolicy> judged = policy();
    ASSERT_TRUE(judged);
    EXPECT_TRUE(judged->reportsAddressesOf("school.example"));
    EXPECT_TRUE(judged->reportsAddressesOf("www.school.example"));
    EXPECT_FALSE(judged->reportsAddressesOf("oldschool.example"));
    EXPECT_FALSE(judged->reportsAddressesOf("example"));
}

TEST_F(DnsPolicyTest, SaysWhichFileItCannotRead)
{
    const Result<std::shared_ptr<const DnsPolicy>> missingList =
        loadDnsPolicy(data.folder().sitesDatabase(), QStringLiteral("/nonexistent/list.txt"), {}, {});
    ASSERT_FALSE(missingList.ok());
    EXPECT_TRUE(missingList.error().contains(QStringLiteral("/nonexistent/list.txt")));

    const Result<std::shared_ptr<const DnsPolicy>> missingDatabase =
        loadDnsPolicy(QStringLiteral("/nonexistent/sites.db"), QStringLiteral(SENTREL_DNS_LIST), {}, {});
    ASSERT_FALSE(missingDatabase.ok());
    EXPECT_TRUE(missingDatabase.error().contains(QStringLiteral("/nonexistent/sites.db")));
}

TEST(DnsHostList, ReadsOneHostALineInItsStoredForm)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("hosts.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# a comment\n\n  DoH.Example.  \nvpn.example # the app's\nb\xc3\xbc"
               "cher.example\n# last.example\n");
    file.close();
    const Result<DomainSet> hosts = readHostList(path);
    ASSERT_TRUE(hosts.ok());
    EXPECT_EQ(hosts.value().size(), 3u);
    for (const char* held : {"doh.example", "api.vpn.example", "xn--bcher-kva.example"})
        EXPECT_TRUE(hosts.value().holds(held)) << held;
    EXPECT_FALSE(hosts.value().holds("last.example"));
    EXPECT_FALSE(hosts.value().holds("example"));
}

TEST(DnsHostList, TheDeliveredListHoldsTheWellKnownResolvers)
{
    const Result<DomainSet> hosts = readHostList(QStringLiteral(SENTREL_DNS_LIST));
    ASSERT_TRUE(hosts.ok()) << hosts.error().toStdString();
    for (const char* name :
         {"dns.google", "cloudflare-dns.com", "mozilla.cloudflare-dns.com", "dns.quad9.net",
          "doh.opendns.com", "dns.adguard-dns.com", "doh.cleanbrowsing.org", "dns.nextdns.io",
          "doh.mullvad.net", "use-application-dns.net"})
        EXPECT_TRUE(hosts.value().holds(name)) << name;
}

} // namespace
