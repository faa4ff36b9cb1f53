// SPDX-License-Identifier: GPL-3.0-or-later
#include "core_application.h"
#include "dns/dns_policy_sources.h"
#include "dns/dns_resolver.h"
#include "dns_bytes.h"
#include "dns_test_upstream.h"
#include "qt_printers.h"
#include "temp_data_folder.h"

#include <QTcpSocket>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Transport = DnsListener::Transport;

constexpr int kWaitMs = 3000;

DnsEndpoint loopback(quint16 port)
{
    return *DnsEndpoint::of(QStringLiteral("127.0.0.1"), port);
}

// What the resolver sent back to one query, read; nothing when it sent nothing.
struct Reply {
    QByteArray bytes;
    DnsMessage message;

    DnsRcode rcode() const { return dnsRcode(message.flags); }
    std::vector<QString> addresses() const
    {
        std::vector<QString> texts;
        for (const AnsweredAddress& address : answeredAddresses(bytes, message))
            texts.push_back(address.text());
        return texts;
    }
};

std::optional<Reply> readReply(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    std::optional<DnsMessage> parsed = parseDnsMessage(bytes);
    EXPECT_TRUE(parsed) << "the reply cannot be read";
    if (!parsed)
        return std::nullopt;
    return Reply{bytes, std::move(*parsed)};
}

std::optional<Reply> askUdp(quint16 port, const QByteArray& query, int waitMs = kWaitMs)
{
    QUdpSocket client;
    client.bind(QHostAddress::LocalHost, 0);
    client.writeDatagram(query, QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, waitMs))
        return std::nullopt;
    QByteArray reply(static_cast<qsizetype>(client.pendingDatagramSize()), Qt::Uninitialized);
    client.readDatagram(reply.data(), reply.size());
    return readReply(reply);
}

// The replies to `queries`, all sent at once on one connection, in the order they came.
std::vector<std::optional<Reply>> askTcp(quint16 port, const std::vector<QByteArray>& queries)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(client.waitForConnected(kWaitMs));
    for (const QByteArray& query : queries)
        client.write(DnsBytes().u16(static_cast<std::uint16_t>(query.size())).raw(query));
    QByteArray received;
    std::vector<std::optional<Reply>> replies;
    const bool allCame = QTest::qWaitFor(
        [&] {
            received.append(client.readAll());
            while (received.size() >= 2 && received.size() >= 2 + dnsRead16(received, 0)) {
                const qsizetype length = dnsRead16(received, 0);
                replies.push_back(readReply(received.sliced(2, length)));
                received.remove(0, 2 + length);
            }
            return replies.size() == queries.size();
        },
        kWaitMs);
    EXPECT_TRUE(allCame) << replies.size() << " of " << queries.size() << " replies came";
    replies.resize(queries.size());
    return replies;
}

std::optional<Reply> ask(Transport transport, quint16 port, const QByteArray& query)
{
    return transport == Transport::Udp ? askUdp(port, query) : askTcp(port, {query}).front();
}

// The resolver of an account whose site database stops a category's domain and allows a school
// for its programs, between a client and a test name server.
class DnsResolverTest : public testing::Test {
protected:
    // Before the fixture's name server opens its sockets, which need the application.
    static void SetUpTestSuite() { ensureCoreApplication(); }

    void SetUp() override
    {
        data.executeSql(QStringLiteral(
            "INSERT INTO categorie (nom, domaine, URL) VALUES ('gambling', 1, 'casino.example')"));
        Result<std::shared_ptr<const DnsPolicy>> loaded =
            loadDnsPolicy(data.folder().sitesDatabase(), QStringLiteral(SENTREL_DNS_LIST),
                          {QStringLiteral("school.example")}, DnsChoices());
        ASSERT_TRUE(loaded.ok()) << loaded.error().toStdString();
        policy = loaded.value();

        upstream.addAddress("www.example.com", QHostAddress(QStringLiteral("192.0.2.10")), 300);
        upstream.addAddress("casino.example", QHostAddress(QStringLiteral("192.0.2.66")), 300);
        upstream.addAddress("school.example", QHostAddress(QStringLiteral("198.51.100.7")), 120);
        upstream.addAddress("school.example", QHostAddress(QStringLiteral("2001:db8::7")), 60);
        upstream.addAddress("forcesafesearch.google.com", QHostAddress(QStringLiteral("216.239.38.120")),
                            3600);
        upstream.addMissing("gone.example", 600, 60);
        upstream.addMany("many.example", 60, 300);
        start({loopback(upstream.port())});
    }

    void start(std::vector<DnsEndpoint> upstreams)
    {
        DnsResolver::Settings settings;
        settings.upstreams = std::move(upstreams);
        settings.upstreamTimeout = 300ms;
        resolver = std::make_unique<DnsResolver>(policy, settings, clock);
        const Status listening = resolver->listen(QStringLiteral("127.0.0.1"), 0);
        ASSERT_TRUE(listening.ok()) << listening.error().toStdString();
    }

    quint16 port() const { return resolver->port(); }

    TempDataFolder data;
    std::shared_ptr<const DnsPolicy> policy;
    DnsTestUpstream upstream;
    SteadyDnsClock clock;
    std::unique_ptr<DnsResolver> resolver;
};

TEST_F(DnsResolverTest, AnswersAStoppedNameNxdomainWithoutAskingUpstream)
{
    for (Transport transport : {Transport::Udp, Transport::Tcp}) {
        for (const QByteArray& name : {QByteArray("casino.example"), QByteArray("WWW.Casino.EXAMPLE")}) {
            SCOPED_TRACE(name.toStdString());
            const std::optional<Reply> reply = ask(transport, port(), dnsTestQuery(0x0101, name, kDnsTypeA));
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->message.id, 0x0101);
            EXPECT_EQ(reply->rcode(), DnsRcode::NxDomain);
            EXPECT_EQ(reply->message.questions.at(0).wireName,
                      dnsTestQuery(0, name, 1).mid(12, name.size() + 2));
        }
    }
    // Whatever the type: a stopped name has no record at all.
    EXPECT_EQ(askUdp(port(), dnsTestQuery(7, "casino.example", 16))->rcode(), DnsRcode::NxDomain);
    EXPECT_EQ(askUdp(port(), dnsTestQuery(8, "dns.google", kDnsTypeAaaa))->rcode(), DnsRcode::NxDomain);
    EXPECT_EQ(upstream.askedInAll(), 0);
}

TEST_F(DnsResolverTest, RelaysTheUpstreamsAnswerAndKeepsIt)
{
    const std::optional<Reply> first = askUdp(port(), dnsTestQuery(0x1111, "www.example.com", kDnsTypeA));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message.id, 0x1111);
    EXPECT_EQ(first->rcode(), DnsRcode::NoError);
    EXPECT_EQ(first->addresses(), std::vector<QString>{QStringLiteral("192.0.2.10")});
    EXPECT_EQ(upstream.asked("www.example.com"), 1);

    for (Transport transport : {Transport::Udp, Transport::Tcp}) {
        const std::optional<Reply> again =
            ask(transport, port(), dnsTestQuery(0x2222, "www.EXAMPLE.com", kDnsTypeA));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->message.id, 0x2222);
        EXPECT_EQ(again->addresses(), std::vector<QString>{QStringLiteral("192.0.2.10")});
        EXPECT_EQ(again->message.questions.at(0).wireName, QByteArray("\3www\7EXAMPLE\3com\0", 17));
    }
    EXPECT_EQ(upstream.asked("www.example.com"), 1);

    // A missing name is kept as well, for the lifetime its SOA gives.
    EXPECT_EQ(askUdp(port(), dnsTestQuery(3, "gone.example", kDnsTypeA))->rcode(), DnsRcode::NxDomain);
    EXPECT_EQ(askUdp(port(), dnsTestQuery(4, "gone.example", kDnsTypeA))->rcode(), DnsRcode::NxDomain);
    EXPECT_EQ(upstream.asked("gone.example"), 1);
    EXPECT_EQ(resolver->cache().size(), 2u);
}

TEST_F(DnsResolverTest, AnswersServfailWhenNoUpstreamAnswersAndTriesTheNext)
{
    upstream.setMode(DnsTestUpstream::Mode::Silent);
    for (Transport transport : {Transport::Udp, Transport::Tcp}) {
        const std::optional<Reply> reply =
            ask(transport, port(), dnsTestQuery(0x3333, "www.example.com", kDnsTypeA));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->message.id, 0x3333);
        EXPECT_EQ(reply->rcode(), DnsRcode::ServFail);
    }

    DnsTestUpstream second;
    second.addAddress("www.example.com", QHostAddress(QStringLiteral("192.0.2.20")), 300);
    start({loopback(upstream.port()), loopback(second.port())});
    const std::optional<Reply> reply = askUdp(port(), dnsTestQuery(0x4444, "www.example.com", kDnsTypeA));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->addresses(), std::vector<QString>{QStringLiteral("192.0.2.20")});
    EXPECT_EQ(second.asked("www.example.com"), 1);
}

TEST_F(DnsResolverTest, AsksAgainOverTcpWhenTheUpstreamTruncates)
{
    upstream.setMode(DnsTestUpstream::Mode::TruncateUdp);
    const std::optional<Reply> reply = askUdp(port(), dnsTestQuery(5, "www.example.com", kDnsTypeA));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->message.flags & kDnsFlagTruncated, 0);
    EXPECT_EQ(reply->addresses(), std::vector<QString>{QStringLiteral("192.0.2.10")});
    EXPECT_EQ(upstream.askedOverTcp(), 1);
}

TEST_F(DnsResolverTest, TruncatesWhatAUdpClientCannotTake)
{
    const std::optional<Reply> plain = askUdp(port(), dnsTestQuery(6, "many.example", kDnsTypeA));
    ASSERT_TRUE(plain);
    EXPECT_LE(plain->bytes.size(), 512);
    EXPECT_NE(plain->message.flags & kDnsFlagTruncated, 0);
    EXPECT_TRUE(plain->message.answers.empty());

    const std::optional<Reply> large = askUdp(port(), dnsTestQuery(7, "many.example", kDnsTypeA, 4096));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->message.flags & kDnsFlagTruncated, 0);
    EXPECT_EQ(large->message.answers.size(), 60u);

    const std::optional<Reply> overTcp = askTcp(port(), {dnsTestQuery(8, "many.example", kDnsTypeA)}).front();
    ASSERT_TRUE(overTcp);
    EXPECT_EQ(overTcp->message.answers.size(), 60u);
    EXPECT_EQ(upstream.asked("many.example"), 1);
}

TEST_F(DnsResolverTest, AnswersASearchHostAsItsSafeSearchAlias)
{
    const std::optional<Reply> reply = askUdp(port(), dnsTestQuery(9, "www.google.com", kDnsTypeA));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->rcode(), DnsRcode::NoError);
    ASSERT_EQ(reply->message.answers.size(), 2u);
    const DnsRecord& alias = reply->message.answers[0];
    EXPECT_EQ(alias.name, "www.google.com");
    EXPECT_EQ(alias.type, kDnsTypeCname);
    EXPECT_EQ(reply->bytes.sliced(alias.rdataOffset, alias.rdataLength),
              dnsWireName("forcesafesearch.google.com"));
    EXPECT_EQ(reply->message.answers[1].name, "forcesafesearch.google.com");
    EXPECT_EQ(reply->addresses(), std::vector<QString>{QStringLiteral("216.239.38.120")});
    EXPECT_EQ(upstream.asked("forcesafesearch.google.com"), 1);
    EXPECT_EQ(upstream.asked("www.google.com"), 0);
}

TEST_F(DnsResolverTest, ReportsTheAddressesOfAnAllowedDestination)
{
    std::vector<std::pair<std::string, std::vector<AnsweredAddress>>> reports;
    resolver->setAddressReport([&](const std::string& name, const std::vector<AnsweredAddress>& addresses) {
        reports.emplace_back(name, addresses);
    });
    ASSERT_TRUE(askUdp(port(), dnsTestQuery(1, "school.example", kDnsTypeA)));
    ASSERT_TRUE(askTcp(port(), {dnsTestQuery(2, "School.Example", kDnsTypeAaaa)}).front());
    ASSERT_TRUE(askUdp(port(), dnsTestQuery(3, "www.example.com", kDnsTypeA)));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].first, "school.example");
    ASSERT_EQ(reports[0].second.size(), 1u);
    EXPECT_EQ(reports[0].second[0].text(), QStringLiteral("198.51.100.7"));
    EXPECT_EQ(reports[0].second[0].lifetime, 120s);
    EXPECT_EQ(reports[1].first, "school.example");
    ASSERT_EQ(reports[1].second.size(), 1u);
    EXPECT_EQ(reports[1].second[0].text(), QStringLiteral("2001:db8::7"));
    EXPECT_EQ(reports[1].second[0].lifetime, 60s);

    // From the cache too, so that the addresses stay allowed while they are in use.
    ASSERT_TRUE(askUdp(port(), dnsTestQuery(4, "school.example", kDnsTypeA)));
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[2].second[0].text(), QStringLiteral("198.51.100.7"));
    EXPECT_LE(reports[2].second[0].lifetime, 120s);
    EXPECT_EQ(upstream.asked("school.example"), 2);
}

TEST_F(DnsResolverTest, FollowsANewPolicyAtOnceCacheAndAll)
{
    ASSERT_EQ(askUdp(port(), dnsTestQuery(1, "www.example.com", kDnsTypeA))->rcode(), DnsRcode::NoError);
    DnsPolicy::Sources stricter;
    stricter.blackList.add("example.com");
    resolver->setPolicy(std::make_shared<DnsPolicy>(std::move(stricter)));
    EXPECT_EQ(askUdp(port(), dnsTestQuery(2, "www.example.com", kDnsTypeA))->rcode(), DnsRcode::NxDomain);
    // The rules no longer stop casino.example, nor send Google's searches to their safe name.
    EXPECT_EQ(askUdp(port(), dnsTestQuery(3, "casino.example", kDnsTypeA))->addresses(),
              std::vector<QString>{QStringLiteral("192.0.2.66")});

    resolver->setPolicy(policy);
    EXPECT_EQ(askUdp(port(), dnsTestQuery(4, "www.example.com", kDnsTypeA))->rcode(), DnsRcode::NoError);
    EXPECT_EQ(askUdp(port(), dnsTestQuery(5, "casino.example", kDnsTypeA))->rcode(), DnsRcode::NxDomain);
    EXPECT_EQ(upstream.asked("www.example.com"), 1);
}

TEST_F(DnsResolverTest, StopsANameWhoseAnswerCameAfterTheRulesChanged)
{
    upstream.setMode(DnsTestUpstream::Mode::Silent);
    DnsTestUpstream late;
    late.addAddress("www.example.com", QHostAddress(QStringLiteral("192.0.2.30")), 300);
    start({loopback(upstream.port()), loopback(late.port())});
    QUdpSocket client;
    client.bind(QHostAddress::LocalHost, 0);
    client.writeDatagram(dnsTestQuery(1, "www.example.com", kDnsTypeA), QHostAddress::LocalHost, port());
    // While the first server is waited for, the name comes to be stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return upstream.asked("www.example.com") == 1; }, kWaitMs));
    DnsPolicy::Sources stricter;
    stricter.blackList.add("example.com");
    resolver->setPolicy(std::make_shared<DnsPolicy>(std::move(stricter)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.hasPendingDatagrams(); }, kWaitMs));
    QByteArray bytes(static_cast<qsizetype>(client.pendingDatagramSize()), Qt::Uninitialized);
    client.readDatagram(bytes.data(), bytes.size());
    EXPECT_EQ(readReply(bytes)->rcode(), DnsRcode::NxDomain);
    EXPECT_EQ(late.asked("www.example.com"), 1);
}

TEST_F(DnsResolverTest, RefusesOrDropsMalformedMessagesAndGoesOn)
{
    const QByteArray looping = DnsBytes().header(0x0100, 1).pointer(12).u16(1).u16(1);
    const QByteArray twoQuestions =
        DnsBytes().header(0x0100, 2).name("a.example").u16(1).u16(1).name("b.example").u16(1).u16(1);
    for (Transport transport : {Transport::Udp, Transport::Tcp}) {
        for (const QByteArray& message : {looping, twoQuestions}) {
            const std::optional<Reply> reply = ask(transport, port(), message);
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->message.id, 0x1234);
            EXPECT_EQ(reply->rcode(), DnsRcode::FormErr);
        }
    }
    EXPECT_FALSE(askUdp(port(), DnsBytes().header(0x8180, 1).name("a.example").u16(1).u16(1), 300));
    EXPECT_FALSE(askUdp(port(), QByteArray("\x01\x02\x03", 3), 300));
    EXPECT_FALSE(askUdp(port(), QByteArray(), 300));

    // One connection, a broken message between two good ones: each gets its answer.
    const std::vector<std::optional<Reply>> replies =
        askTcp(port(), {dnsTestQuery(1, "casino.example", 1), looping, dnsTestQuery(2, "casino.example", 1)});
    ASSERT_TRUE(replies[0] && replies[1] && replies[2]);
    EXPECT_EQ(replies[1]->rcode(), DnsRcode::FormErr);
    EXPECT_EQ(replies[2]->message.id, 2);
    EXPECT_EQ(askUdp(port(), dnsTestQuery(3, "www.example.com", kDnsTypeA))->rcode(), DnsRcode::NoError);
}

TEST_F(DnsResolverTest, SaysWhichPortItCannotListenOnAndWhy)
{
    DnsResolver second(policy, DnsResolver::Settings(), clock);
    const Status taken = second.listen(QStringLiteral("127.0.0.1"), port());
    ASSERT_FALSE(taken.ok());
    EXPECT_EQ(taken.error(),
              QStringLiteral("cannot listen for DNS queries on 127.0.0.1 port %1 (UDP): Address "
                             "already in use")
                  .arg(port()));
    const Status notAnAddress = second.listen(QStringLiteral("localhost"), 53);
    ASSERT_FALSE(notAnAddress.ok());
    EXPECT_TRUE(notAnAddress.error().contains(QStringLiteral("\"localhost\"")));
}

TEST(DnsNameServers, ReadsTheNameserverLinesOfResolvConf)
{
    TempDataFolder folder;
    folder.writeFile(QStringLiteral("resolv.conf"),
                     "# generated\nsearch home.example\nnameserver 127.0.0.53\n"
                     "nameserver ::1\n nameserver   192.0.2.1  \nnameserver bogus\n"
                     "options edns0\n");
    const Result<std::vector<DnsEndpoint>> servers =
        readNameServers(folder.folder().path() + QStringLiteral("/resolv.conf"));
    ASSERT_TRUE(servers.ok()) << servers.error().toStdString();
    std::vector<QString> texts;
    for (const DnsEndpoint& server : servers.value())
        texts.push_back(server.text());
    EXPECT_EQ(texts,
              (std::vector<QString>{QStringLiteral("127.0.0.53 port 53"), QStringLiteral("::1 port 53"),
                                    QStringLiteral("192.0.2.1 port 53")}));

    folder.writeFile(QStringLiteral("resolv.conf"), "search home.example\n");
    const Result<std::vector<DnsEndpoint>> none =
        readNameServers(folder.folder().path() + QStringLiteral("/resolv.conf"));
    ASSERT_TRUE(none.ok());
    ASSERT_EQ(none.value().size(), 1u);
    EXPECT_EQ(none.value()[0].text(), QStringLiteral("127.0.0.1 port 53"));

    const Result<std::vector<DnsEndpoint>> missing =
        readNameServers(QStringLiteral("/nonexistent/resolv.conf"));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(QStringLiteral("/nonexistent/resolv.conf")));
}

} // namespace
