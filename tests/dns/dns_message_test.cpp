// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_reply.h"
#include "dns_bytes.h"

#include <gtest/gtest.h>

namespace {

// A question of "www.example.com" A IN at offset 12, then whatever a case adds.
DnsBytes question(std::uint16_t answers = 0)
{
    return DnsBytes().header(0x0100, 1, answers).name("www.example.com").u16(1).u16(1);
}

struct ParseCase {
    const char* what;
    QByteArray message;
    // Empty when the message must be refused.
    std::vector<std::string> names;
};

std::vector<ParseCase> parseCases()
{
    const QByteArray longLabel(63, 'a');
    DnsBytes tooLong = DnsBytes().header(0, 1);
    for (int i = 0; i < 4; ++i)
        tooLong.label(longLabel);
    tooLong.bytes({0}).u16(1).u16(1);
    return {
        {"a plain question", question(), {"www.example.com"}},
        {"letters in any case",
         DnsBytes().header(0, 1).name("WwW.ExAmple.CoM").u16(1).u16(1),
         {"www.example.com"}},
        {"the root", DnsBytes().header(0, 1).bytes({0}).u16(2).u16(1), {""}},
        {"an answer whose name points back to the question",
         question(1).pointer(12).u16(1).u16(1).u32(60).u16(4).bytes({192, 0, 2, 1}),
         {"www.example.com", "www.example.com"}},
        {"a pointer into the middle of an earlier name",
         question(1).pointer(16).u16(1).u16(1).u32(60).u16(4).bytes({192, 0, 2, 1}),
         {"www.example.com", "example.com"}},
        {"a label, then a pointer back",
         question(1).label("mail").pointer(16).u16(1).u16(1).u32(60).u16(4).bytes({192, 0, 2, 1}),
         {"www.example.com", "mail.example.com"}},
        {"a dot, a backslash and bytes that do not print inside labels",
         DnsBytes()
             .header(0, 1)
             .label("a.b")
             .label("c\\d")
             .label(QByteArray("\0\x7f", 2))
             .bytes({0})
             .u16(1)
             .u16(1),
         {"a\\.b.c\\\\d.\\000\\127"}},
        {"a name of the longest length",
         DnsBytes()
             .header(0, 1)
             .label(longLabel)
             .label(longLabel)
             .label(longLabel)
             .label(QByteArray(61, 'b'))
             .bytes({0})
             .u16(1)
             .u16(1),
         {std::string(63, 'a') + "." + std::string(63, 'a') + "." + std::string(63, 'a') + "." +
          std::string(61, 'b')}},
        {"a name one byte longer than that", tooLong, {}},
        {"a pointer to itself", DnsBytes().header(0, 1).pointer(12).u16(1).u16(1), {}},
        {"a pointer forward", DnsBytes().header(0, 1).pointer(14).bytes({0}).u16(1).u16(1), {}},
        {"two names pointing at each other",
         question(2)
             .label("a")
             .pointer(35)
             .u16(1)
             .u16(1)
             .u32(1)
             .u16(0)
             .label("b")
             .pointer(33)
             .u16(1)
             .u16(1)
             .u32(1)
             .u16(0),
         {}},
        {"a label past the end", DnsBytes().header(0, 1).bytes({10}).bytes({'a', 'b'}), {}},
        {"a pointer cut in half", DnsBytes().header(0, 1).bytes({0xC0}), {}},
        {"a question without its class", DnsBytes().header(0, 1).name("example.com").u16(1), {}},
        {"an extended label type", DnsBytes().header(0, 1).bytes({0x41, 'a', 0}).u16(1).u16(1), {}},
        {"more answers counted than there are",
         question(2).pointer(12).u16(1).u16(1).u32(60).u16(4).bytes({1, 2, 3, 4}),
         {}},
        {"record data past the end",
         question(1).pointer(12).u16(1).u16(1).u32(60).u16(40).bytes({1, 2, 3, 4}),
         {}},
        {"a header cut short", QByteArray("\x12\x34\x01", 3), {}},
    };
}

TEST(DnsMessage, ReadsWellFormedMessagesAndRefusesTheRest)
{
    for (const ParseCase& c : parseCases()) {
        SCOPED_TRACE(c.what);
        const std::optional<DnsMessage> parsed = parseDnsMessage(c.message);
        ASSERT_EQ(parsed.has_value(), !c.names.empty());
        if (!parsed)
            continue;
        std::vector<std::string> names;
        for (const DnsQuestion& q : parsed->questions)
            names.push_back(q.name);
        for (const DnsRecord& r : parsed->answers)
            names.push_back(r.name);
        EXPECT_EQ(names, c.names);
    }
}

TEST(DnsMessage, KeepsWhereEachRecordsFieldsSit)
{
    const QByteArray message = question(1).pointer(12).u16(28).u16(1).u32(3600).u16(4).bytes({192, 0, 2, 7});
    const std::optional<DnsMessage> parsed = parseDnsMessage(message);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->id, 0x1234);
    ASSERT_EQ(parsed->answers.size(), 1u);
    const DnsRecord& record = parsed->answers[0];
    EXPECT_EQ(record.type, 28);
    EXPECT_EQ(record.ttl, 3600u);
    EXPECT_EQ(dnsRead16(message, record.ttlOffset + 2), 3600);
    EXPECT_EQ(message.sliced(record.rdataOffset, record.rdataLength), QByteArray("\xc0\x00\x02\x07", 4));
    EXPECT_EQ(parsed->questions[0].wireName, QByteArray("\3www\7example\3com\0", 17));
}

struct QueryCase {
    const char* what;
    QByteArray message;
    ReadQuery::Outcome outcome;
    DnsRcode refusal = DnsRcode::FormErr;
    std::uint16_t udpLimit = 512;
};

TEST(DnsMessage, TellsWhatToDoWithWhatAClientSent)
{
    using Outcome = ReadQuery::Outcome;
    const auto withEdns = [](std::uint16_t size) {
        return DnsBytes()
            .header(0x0100, 1, 0, 0, 1)
            .name("example.com")
            .u16(1)
            .u16(1)
            .bytes({0})
            .u16(41)
            .u16(size)
            .u32(0)
            .u16(0);
    };
    const QueryCase cases[] = {
        {"a query", question(), Outcome::Answer},
        {"a query offering 4096 bytes", withEdns(4096), Outcome::Answer, DnsRcode::FormErr, 4096},
        {"a query offering less than 512 bytes", withEdns(100), Outcome::Answer, DnsRcode::FormErr, 512},
        {"a header alone, cut short", QByteArray(11, '\0'), Outcome::Drop},
        {"a response", DnsBytes().header(0x8180, 1).name("example.com").u16(1).u16(1), Outcome::Drop},
        {"a notify", DnsBytes().header(0x2000, 1).name("example.com").u16(6).u16(1), Outcome::Refuse,
         DnsRcode::NotImp},
        {"two questions",
         DnsBytes().header(0x0100, 2).name("a.example").u16(1).u16(1).name("b.example").u16(1).u16(1),
         Outcome::Refuse},
        {"no question", DnsBytes().header(0x0100, 0), Outcome::Refuse},
        {"a name looping on itself", DnsBytes().header(0x0100, 1).pointer(12).u16(1).u16(1), Outcome::Refuse},
        {"a broken EDNS record",
         DnsBytes().header(0x0100, 1, 0, 0, 1).name("a.example").u16(1).u16(1).bytes({0, 0}),
         Outcome::Refuse},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadQuery read = readDnsQuery(c.message);
        EXPECT_EQ(read.outcome, c.outcome);
        if (c.outcome == Outcome::Refuse) {
            EXPECT_EQ(read.refusal, c.refusal);
        }
        if (c.outcome == Outcome::Answer) {
            EXPECT_EQ(read.query.udpLimit, c.udpLimit);
        }
    }
}

DnsQuery queryOf(const QByteArray& message)
{
    const ReadQuery read = readDnsQuery(message);
    EXPECT_EQ(read.outcome, ReadQuery::Outcome::Answer);
    return read.query;
}

TEST(DnsReply, AnswersWithTheClientsIdQuestionAndCode)
{
    const DnsQuery query = queryOf(DnsBytes().header(0x0100, 1).name("Blocked.Example").u16(1).u16(1));
    for (DnsRcode rcode : {DnsRcode::NxDomain, DnsRcode::ServFail}) {
        const std::optional<DnsMessage> reply = parseDnsMessage(plainReply(query, rcode));
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->id, 0x1234);
        EXPECT_EQ(dnsRcode(reply->flags), rcode);
        EXPECT_EQ(reply->flags & (kDnsFlagResponse | kDnsFlagRecursionDesired | kDnsFlagRecursionAvailable),
                  kDnsFlagResponse | kDnsFlagRecursionDesired | kDnsFlagRecursionAvailable);
        ASSERT_EQ(reply->questions.size(), 1u);
        EXPECT_EQ(reply->questions[0].wireName, query.question.wireName);
        EXPECT_TRUE(reply->answers.empty());
    }

    const QByteArray refused = refusalReply(QByteArray(DnsBytes().header(0x2000, 3)), DnsRcode::NotImp);
    const std::optional<DnsMessage> refusal = parseDnsMessage(refused);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->id, 0x1234);
    EXPECT_EQ(dnsOpcode(refusal->flags), 4);
    EXPECT_EQ(dnsRcode(refusal->flags), DnsRcode::NotImp);
    EXPECT_TRUE(refusal->questions.empty());
}

TEST(DnsReply, CutsAnAnswerToItsQuestionMarkedTruncated)
{
    const DnsQuery query = queryOf(question());
    const QByteArray big = question(1).pointer(12).u16(1).u16(1).u32(60).u16(4).bytes({192, 0, 2, 1});
    const std::optional<DnsMessage> cut = parseDnsMessage(truncatedReply(big, query));
    ASSERT_TRUE(cut);
    EXPECT_NE(cut->flags & kDnsFlagTruncated, 0);
    EXPECT_EQ(cut->questions.size(), 1u);
    EXPECT_TRUE(cut->answers.empty());
}

TEST(DnsReply, AnswersAnAliasWithTheTargetsRecordsOfTheAskedType)
{
    const DnsQuery query = queryOf(DnsBytes().header(0x0100, 1).name("www.google.com").u16(1).u16(1));
    // The target's answer: two A records, an AAAA the client did not ask for.
    const QByteArray target = DnsBytes()
                                  .header(0x8180, 1, 3)
                                  .name("forcesafesearch.google.com")
                                  .u16(1)
                                  .u16(1)
                                  .pointer(12)
                                  .u16(1)
                                  .u16(1)
                                  .u32(120)
                                  .u16(4)
                                  .bytes({216, 239, 38, 120})
                                  .pointer(12)
                                  .u16(28)
                                  .u16(1)
                                  .u32(30)
                                  .u16(16)
                                  .bytes({0x20, 1, 0xd, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})
                                  .pointer(12)
                                  .u16(1)
                                  .u16(1)
                                  .u32(90)
                                  .u16(4)
                                  .bytes({216, 239, 38, 121});
    const std::optional<DnsMessage> parsedTarget = parseDnsMessage(target);
    ASSERT_TRUE(parsedTarget);
    const QByteArray reply = aliasReply(query, "forcesafesearch.google.com", target, *parsedTarget);
    const std::optional<DnsMessage> parsed = parseDnsMessage(reply);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->answers.size(), 3u);
    const DnsRecord& alias = parsed->answers[0];
    EXPECT_EQ(alias.name, "www.google.com");
    EXPECT_EQ(alias.type, kDnsTypeCname);
    EXPECT_EQ(alias.ttl, 90u);
    EXPECT_EQ(reply.sliced(alias.rdataOffset, alias.rdataLength), dnsWireName("forcesafesearch.google.com"));
    for (int i : {1, 2}) {
        EXPECT_EQ(parsed->answers[i].name, "forcesafesearch.google.com");
        EXPECT_EQ(parsed->answers[i].type, kDnsTypeA);
    }
    EXPECT_EQ(reply.sliced(parsed->answers[2].rdataOffset, 4), QByteArray("\xd8\xef\x26\x79", 4));
}

TEST(DnsReply, RelaysAnAnswerWithTheClientsIdAndSpelling)
{
    const DnsQuery query = queryOf(DnsBytes().header(0x0100, 1).name("wWw.eXample.com").u16(1).u16(1));
    QByteArray answer = DnsBytes()
                            .header(0x8180, 1, 1)
                            .name("www.example.com")
                            .u16(1)
                            .u16(1)
                            .pointer(12)
                            .u16(1)
                            .u16(1)
                            .u32(60)
                            .u16(4)
                            .bytes({192, 0, 2, 1});
    dnsWrite16(answer, 0, 0x9999);
    const QByteArray relayed = relayedReply(answer, query);
    EXPECT_EQ(dnsRead16(relayed, 0), 0x1234);
    EXPECT_EQ(relayed.sliced(12, query.question.wireName.size()), query.question.wireName);
    EXPECT_EQ(relayed.size(), answer.size());
}

TEST(DnsReply, AsksUpstreamWithRecursionAndEdns)
{
    const DnsQuery query = queryOf(question());
    const std::optional<DnsMessage> asked = parseDnsMessage(upstreamQuery(0x4242, query.question, 1232));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->id, 0x4242);
    EXPECT_EQ(asked->flags, kDnsFlagRecursionDesired);
    ASSERT_EQ(asked->additional.size(), 1u);
    EXPECT_EQ(asked->additional[0].type, kDnsTypeOpt);
    EXPECT_EQ(asked->additional[0].klass, 1232);
}

} // namespace
