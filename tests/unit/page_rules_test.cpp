// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter/page_rules.h"
#include "plain_count.h"
#include "qt_printers.h"

#include <cstdio>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Shows every unit: ASCII as it is, the rest as \uXXXX, so a failing buffer can be read back.
std::string shown(QStringView text)
{
    std::string out;
    for (QChar unit : text) {
        if (unit.unicode() >= 0x20 && unit.unicode() < 0x7f) {
            out += static_cast<char>(unit.unicode());
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", unit.unicode());
            out += escaped;
        }
    }
    return out;
}

TEST(CountedWords, BlockWhenTheLevelIsReached)
{
    struct Case {
        const char* markup;
        qint16 level;
        bool blocked;
    };
    const Case cases[] = {
        {"a sex b  c sex d porno", 3, true}, // both words add up
        {"a sex b  c sex d", 3, false},
        {"sex sex", 2, false}, // one blank between: the second is skipped
        {"sex  sex", 2, true}, // two blanks: both count
        {"sexsex", 2, false},
        {"sex.sex", 2, false},
        {"Sex SEX", 1, false}, // letter case is kept in the markup
        {"porno", 1, true},
        {"porno", 2, false}, // counted once, as porno and not as sex
        {"porn", 1, false},
        {"", 0, true}, // level 0 blocks every page that is counted
        {"nothing", 1, false},
        {"sex", 1, true},
    };
    for (const Case& c : cases) {
        const QString markup = QString::fromLatin1(c.markup);
        EXPECT_EQ(countCountedWords(markup, c.level) >= c.level, c.blocked)
            << c.markup << " at level " << c.level;
    }
}

TEST(CountedWords, CountsByTheSkipRule)
{
    // The count returned at each level of kLevels, the last one higher than any total.
    constexpr qint16 kLevels[] = {-1, 0, 1, 2, 3, 32767};
    struct Case {
        const char16_t* markup;
        int counts[std::size(kLevels)];
    };
    const Case cases[] = {
        {u"", {0, 0, 0, 0, 0, 0}},
        {u"nothing here", {0, 0, 0, 0, 0, 0}},
        {u"sex", {1, 1, 1, 1, 1, 1}},
        {u"sexsex", {1, 1, 1, 1, 1, 1}},    // right after: skipped
        {u"sex-sex", {1, 1, 1, 1, 1, 1}},   // one between: skipped
        {u"sex--sex", {1, 1, 1, 2, 2, 2}},  // two between: counted
        {u"sexsexsex", {1, 1, 1, 2, 2, 2}}, // the skip runs from the last one counted
        {u"sexsexsexsex", {1, 1, 1, 2, 2, 2}},
        {u"sesex", {1, 1, 1, 1, 1, 1}},
        {u"ssexx", {1, 1, 1, 1, 1, 1}},
        {u"se x s ex", {0, 0, 0, 0, 0, 0}},
        {u"Sex SEX sEx PORNO", {0, 0, 0, 0, 0, 0}},
        {u"porn", {0, 0, 0, 0, 0, 0}},
        {u"porno", {1, 1, 1, 1, 1, 1}},
        {u"pornporno", {1, 1, 1, 1, 1, 1}},
        {u"pornoporno", {1, 1, 1, 1, 1, 1}},
        {u"porno-porno", {1, 1, 1, 1, 1, 1}},
        {u"porno--porno", {1, 1, 1, 2, 2, 2}},
        // Each word skips only after itself.
        {u"pornosex", {1, 1, 1, 2, 2, 2}},
        {u"sexporno", {1, 1, 1, 2, 2, 2}},
        {u"sexpornosexporno", {1, 1, 1, 2, 3, 4}},
        {u"a sex b  c sex d porno e sex", {1, 1, 1, 2, 3, 4}},
        // Words across the eight-unit steps of a wide scan, and ending on the last unit.
        {u"abcdefgsex", {1, 1, 1, 1, 1, 1}},
        {u"abcdefgporno", {1, 1, 1, 1, 1, 1}},
        {u"abcdefghijklmnsexabcporno", {1, 1, 1, 2, 2, 2}},
        {u"abcdefgpornabcdefgpornosex", {1, 1, 1, 2, 2, 2}},
        // Units whose bytes hold the letters' bytes, shifted by one: "sex" in no unit.
        {u"\u7300\u6500\u7800\u4e00", {0, 0, 0, 0, 0, 0}},
        {u"\u7000\u6f00\u7200\u6e00\u6f00\u4e00", {0, 0, 0, 0, 0, 0}},
        {u"s\u6500x se\u7800 \u0073\u0065\u0078", {1, 1, 1, 1, 1, 1}},
        // Surrogate pairs around and inside.
        {u"\U0001F600sex\U0001F600porno\U0001F600", {1, 1, 1, 2, 2, 2}},
        {u"s\U0001F600ex p\U0001F600orno", {0, 0, 0, 0, 0, 0}},
        {u"caf\u00e9 sex\u00e9 \u00e9porno", {1, 1, 1, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        const QString markup = QString::fromUtf16(c.markup);
        for (std::size_t i = 0; i < std::size(kLevels); ++i)
            EXPECT_EQ(countCountedWords(markup, kLevels[i]), c.counts[i])
                << shown(markup) << " at level " << kLevels[i];
    }
}

// Text made of the words' letters, their halves and near misses, other ASCII, units whose bytes
// look like the letters, and surrogate halves: either unit by unit or piece by piece.
std::vector<char16_t> randomText(std::mt19937& random, std::size_t length)
{
    static const char16_t kUnits[] = {u's', u'e',   u'x',   u'p',   u'o',   u'r',   u'n',   u' ',  u'a',
                                      u'S', 0x7300, 0x6500, 0x7800, 0x7000, 0x4e00, 0xd83d, 0xde00};
    static const std::u16string_view kPieces[] = {
        u"sex", u"porno", u"se", u"porn", u"s", u"p", u"x", u"o", u" ", u"  ", u"\u7300\u6500\u7800"};
    std::vector<char16_t> text;
    if (random() % 2 == 0) {
        std::uniform_int_distribution<std::size_t> pick(0, std::size(kUnits) - 1);
        while (text.size() < length)
            text.push_back(kUnits[pick(random)]);
    } else {
        std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
        while (text.size() < length) {
            const std::u16string_view piece = kPieces[pick(random)];
            text.insert(text.end(), piece.begin(), piece.end());
        }
        text.resize(length);
    }
    return text;
}

TEST(CountedWords, AgreesWithThePlainSearch)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> levels(-1, 6);
    std::uniform_int_distribution<std::size_t> shortLength(0, 200);
    std::uniform_int_distribution<std::size_t> longLength(1000, 20000);
    for (int round = 0; round < 20000; ++round) {
        const std::size_t length = round % 500 == 0 ? longLength(random) : shortLength(random);
        // The text sits in a block of its exact size, so a read past its end is caught.
        const std::vector<char16_t> units = randomText(random, length);
        const auto block = std::make_unique<char16_t[]>(units.size());
        std::copy(units.begin(), units.end(), block.get());
        const QString markup = QString::fromRawData(reinterpret_cast<const QChar*>(block.get()),
                                                    static_cast<qsizetype>(units.size()));
        const auto level = static_cast<qint16>(round % 50 == 1 ? 32767 : levels(random));
        ASSERT_EQ(countCountedWords(markup, level), plainCount(markup, level))
            << "round " << round << " at level " << level << ": " << shown(markup);
    }
}

TEST(ForbiddenWords, AnyOneIsEnough)
{
    for (const char* text : {"http://sexy.com/", "porn", "gay", "xxl", "lesbian", "charme", "http://a.com/sex",
                             "ssex", "pporn", "ccharme"})
        EXPECT_TRUE(holdsForbiddenWord(QString::fromLatin1(text))) << text;
    // Each word whole, in lower case: a word cut at the end of the text, or in capitals, is none.
    for (const char* text : {"http://ok.com/", "", "se x", "http://a.com/se", "por", "xx", "les", "charm", "SEX"})
        EXPECT_FALSE(holdsForbiddenWord(QString::fromLatin1(text))) << text;
}

TEST(HostPart, IsWhatFollowsTheSchemeUpToThePath)
{
    struct Case {
        const char* address;
        const char* wholeRest;
        const char* noHost;
    };
    const Case cases[] = {
        {"http://site.com/page", "site.com", "site.com"},
        {"https://site.com/page", "site.com", "site.com"},
        {"http://site.com", "site.com", ""},
        {"https://site.com", "site.com", ""},
        {"http:///page", "", ""},
        {"", "", ""},
        {"http://a.com/x?u=https://b.com/", "a.com", "a.com"},
    };
    for (const Case& c : cases) {
        const QString address = QString::fromLatin1(c.address);
        EXPECT_EQ(hostPart(address, HostWithoutPath::WholeRest), QString::fromLatin1(c.wholeRest))
            << c.address;
        EXPECT_EQ(hostPart(address, HostWithoutPath::NoHost), QString::fromLatin1(c.noHost)) << c.address;
    }
}

} // namespace
