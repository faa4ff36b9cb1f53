// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_printers.h"
#include "store/sampled_keys.h"
#include "store/url_index.h"
#include "ut1_list.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace {

enum class Lookup { StartsWith, Contains };

// The pattern the verdict asks with, as the site database writes it.
LikePattern patternFor(Lookup match, const QString& value)
{
    return LikePattern((match == Lookup::Contains ? QStringLiteral("*") : QString()) + value +
                       QLatin1Char('*'));
}

// The reference: the pattern tried on every address, as url_like does on every row.
class Scan {
public:
    explicit Scan(const QStringList& addresses)
    {
        for (const QString& address : addresses)
            m_folded.push_back(LikePattern::foldedText(address));
    }

    std::vector<std::uint32_t> matching(const LikePattern& pattern) const
    {
        std::vector<std::uint32_t> found;
        for (std::uint32_t i = 0; i < m_folded.size(); ++i) {
            if (pattern.matchesFolded(m_folded[i]))
                found.push_back(i);
        }
        return found;
    }

private:
    std::vector<std::u32string> m_folded;
};

// Asks the index and the scan the two questions of the verdict about `value`.
void expectSameAnswers(const UrlIndex& index, const Scan& scan, const QString& value)
{
    for (Lookup match : {Lookup::StartsWith, Lookup::Contains}) {
        const LikePattern pattern = patternFor(match, value);
        const std::vector<std::uint32_t> expected = scan.matching(pattern);
        EXPECT_EQ(index.matching(pattern), expected)
            << (match == Lookup::Contains ? "contains " : "starts with ") << value.toStdString();
        EXPECT_EQ(index.anyMatching(pattern), !expected.empty()) << value.toStdString();
        // A value without the pattern syntax's characters is asked without its pattern.
        const std::optional<bool> plain =
            match == Lookup::Contains ? index.anyHoldingPlain(value) : index.anyBeginningWithPlain(value);
        if (plain) {
            EXPECT_EQ(*plain, !expected.empty()) << "plain " << value.toStdString();
        }
    }
}

const QStringList kCraftedAddresses = {
    QStringLiteral("http://site.com/page"),
    QStringLiteral("bad.example.com"),
    QStringLiteral("HTTP://CAPS.COM/X"),
    QStringLiteral("http://q.com/axb"),
    QStringLiteral("http://l'ecole.fr/"),
    QStringLiteral("http://x.com/[a"),
    QStringLiteral("http://d.com/v7"),
    QString(),
    QStringLiteral("*"),
    QStringLiteral("?"),
    QStringLiteral("#"),
    QStringLiteral("["),
    QStringLiteral("]"),
    QStringLiteral("a*b"),
    QStringLiteral("a?b"),
    QStringLiteral("[abc]"),
    QStringLiteral("école.fr"),
    QStringLiteral("ÉCOLE.FR/Été"),
    QStringLiteral("straße.de"),
    QStringLiteral("STRASSE.de"),
    QStringLiteral("ΣΊΣΥΦΟΣ.gr"),
    QStringLiteral("σίσυφος.gr"),
    QStringLiteral("İstanbul.tr"),
    QStringLiteral("😀.emoji"),
    QStringLiteral("a-z.com"),
    QStringLiteral("sex.com"),
    QStringLiteral("www.sex.com/x"),
    QStringLiteral("exsex.org"),
    QStringLiteral("ab"),
    QStringLiteral("abab"),
    QStringLiteral("ababab"),
    QString::fromUtf16(u"a\u0000b", 3),
};

TEST(UrlIndex, AnswersCraftedValuesAsTheScanDoes)
{
    const UrlIndex index(kCraftedAddresses);
    const Scan scan(kCraftedAddresses);
    const QStringList values = {
        QString(),
        QStringLiteral("http://site.com/page"),
        QStringLiteral("http://site.com/"),
        QStringLiteral("site.com"),
        QStringLiteral("http://caps.com/x"),
        QStringLiteral("HTTP://Caps"),
        QStringLiteral("http://q.com/a?b"),
        QStringLiteral("http://d.com/v#"),
        QStringLiteral("http://l'ecole.fr/"),
        QStringLiteral("http://x.com/[a"),
        QStringLiteral("http://x.com/["),
        QStringLiteral("["),
        QStringLiteral("[a-c]"),
        QStringLiteral("[!a]"),
        QStringLiteral("[]"),
        QStringLiteral("a[]b"),
        QStringLiteral("*"),
        QStringLiteral("**"),
        QStringLiteral("?"),
        QStringLiteral("#"),
        QStringLiteral("*.com"),
        QStringLiteral("?ite.com"),
        QStringLiteral("école"),
        QStringLiteral("ÉCOLE"),
        QStringLiteral("été"),
        QStringLiteral("ss"),
        QStringLiteral("ß"),
        QStringLiteral("σ"),
        QStringLiteral("Σ"),
        QStringLiteral("ς"),
        QStringLiteral("İ"),
        QStringLiteral("i"),
        QStringLiteral("😀"),
        QString(QChar(u'\0')),
        QString::fromUtf16(u"a\u0000b", 3),
        QStringLiteral("x' OR '1'='1"),
        QStringLiteral("sex"),
        QStringLiteral("www.sex.com"),
        QStringLiteral("ab"),
        QStringLiteral("aba"),
        QStringLiteral("[a-"),
        QStringLiteral("]"),
        QStringLiteral("a*b"),
        QStringLiteral("a?b"),
        QStringLiteral("[abc]"),
        QStringLiteral("\\"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QString(QChar(0xD800)) + QStringLiteral("x"),
    };
    for (const QString& value : values)
        expectSameAnswers(index, scan, value);
}

TEST(UrlIndex, AnswersRandomValuesAsTheScanDoes)
{
    const std::u16string alphabet = u"ab./*?#[]!-'1ÉéΣσςß\u0000";
    std::mt19937 random(20261213);
    const auto text = [&](int longest) {
        QString out;
        const int length = std::uniform_int_distribution<int>(0, longest)(random);
        for (int i = 0; i < length; ++i)
            out +=
                QChar(alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)]);
        return out;
    };
    QStringList addresses;
    for (int i = 0; i < 300; ++i)
        addresses << text(10);
    const UrlIndex index(addresses);
    const Scan scan(addresses);
    for (int i = 0; i < 1500; ++i)
        expectSameAnswers(index, scan, text(6));
}

TEST(UrlIndex, AsksAValueWithThePatternSyntaxsCharactersAsAPattern)
{
    const UrlIndex index(kCraftedAddresses);
    const struct {
        QString value;
        bool plain;
    } cases[] = {
        {QStringLiteral("http://site.com/page"), true},
        {QString(), true},
        {QStringLiteral("a]b"), true},
        {QStringLiteral("ÉCOLE"), true},
        {QStringLiteral("a*b"), false},
        {QStringLiteral("http://q.com/a?b"), false},
        {QStringLiteral("http://d.com/v#"), false},
        {QStringLiteral("http://x.com/[a"), false},
        {QString::fromUtf16(u"a\u0000b", 3), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(index.anyBeginningWithPlain(c.value).has_value(), c.plain) << c.value.toStdString();
        EXPECT_EQ(index.anyHoldingPlain(c.value).has_value(), c.plain) << c.value.toStdString();
    }
}

// Where a start goes among sorted texts that share long beginnings, as suffixes do: the first text
// that does not begin with less, each compared on as many bytes as the start has.
TEST(SampledKeys, NarrowsARangeToWhereEveryStartGoes)
{
    std::vector<std::string> texts = {"",           "a",         "aaaaaaaa",
                                      "aaaaaaaaa",  "aaaaaaaab", "aaaaaaab",
                                      "ab",         "abcdefgh",  "abcdefghi",
                                      "abcdefghij", "abcdefghz", "abcdefgz",
                                      "abd",        "b",         std::string("b\0c", 3),
                                      "b\x01",      "bbbbbbbbb", "\xc3\xa9t\xc3\xa9",
                                      "\xff",       "\xff\xff"};
    std::sort(texts.begin(), texts.end());
    const std::vector<std::string> starts = {
        "",           "a",         "aaaaaaaa",  "aaaaaaaaa", "aaaaaaaab",   "aaaaaaaac",
        "abcdefgh",   "abcdefghi", "abcdefghj", "abd",       "abz",         "b",
        "bbbbbbbbbb", "c",         "\xc3\xa9",  "\xff\xff",  "\xff\xff\xff"};
    for (const std::size_t every : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
        const SampledKeys keys(texts.size(), every,
                               [&](std::size_t i) { return std::string_view(texts[i]); });
        for (const std::string& start : starts) {
            const auto before = [&](std::size_t i) {
                return std::string_view(texts[i]).substr(0, start.size()) < start;
            };
            std::size_t goes = 0;
            while (goes < texts.size() && before(goes))
                ++goes;
            for (const auto& [low, high] :
                 {std::pair<std::size_t, std::size_t>{0, texts.size()}, {3, 17}, {5, 6}}) {
                const std::size_t expected = std::clamp(goes, low, high);
                const auto [first, last] = keys.narrow(low, high, start);
                EXPECT_TRUE(low <= first && first <= expected && expected <= last && last <= high)
                    << "every " << every << ", start \"" << start << "\" in [" << low << ", " << high
                    << "): [" << first << ", " << last << ") misses " << expected;
            }
        }
    }
}

TEST(UrlIndex, AnEmptyListSelectsNothing)
{
    const UrlIndex index{QStringList()};
    for (Lookup match : {Lookup::StartsWith, Lookup::Contains}) {
        EXPECT_TRUE(index.matching(patternFor(match, QString())).empty());
        EXPECT_FALSE(index.anyMatching(patternFor(match, QStringLiteral("a?"))));
    }
    EXPECT_EQ(index.anyBeginningWithPlain(QString()), false);
    EXPECT_EQ(index.anyHoldingPlain(QStringLiteral("a")), false);
}

// The real list a parent would load, with addresses made from its own entries, with wildcards,
// and of hosts on no list.
TEST(UrlIndex, AnswersOnTheUt1ListAsTheScanDoes)
{
    const Result<QStringList> ut1 = readUt1Entries();
    if (!ut1.ok())
        GTEST_SKIP() << ut1.error().toStdString();
    const QStringList& entries = ut1.value();
    const UrlIndex index(entries);
    const Scan scan(entries);

    QStringList values = {QString(),
                          QStringLiteral("http://"),
                          QStringLiteral("www."),
                          QStringLiteral("*"),
                          QStringLiteral("["),
                          QStringLiteral("?"),
                          QStringLiteral("sex"),
                          QStringLiteral("https://unlisted-7.example.net/some/page.html"),
                          QStringLiteral("unlisted-7.example.net")};
    std::mt19937 random(393117);
    const QStringList wildcards = {QStringLiteral("?"),    QStringLiteral("#"), QStringLiteral("[a-m]"),
                                   QStringLiteral("[!x]"), QStringLiteral("*"), QStringLiteral("[")};
    for (int i = 0; i < 12; ++i) {
        const QString entry =
            entries[std::uniform_int_distribution<qsizetype>(0, entries.size() - 1)(random)];
        const QString host = entry.section(QLatin1Char('/'), 0, 0);
        const qsizetype cut = std::uniform_int_distribution<qsizetype>(0, entry.size())(random);
        QString withWildcard = entry;
        withWildcard.replace(cut == entry.size() ? 0 : cut, 1, wildcards[i % wildcards.size()]);
        values << QStringLiteral("http://") + host + QStringLiteral("/page") << host << entry
               << entry.left(cut) << withWildcard << entry.toUpper();
    }
    for (const QString& value : values)
        expectSameAnswers(index, scan, value);
}

} // namespace
