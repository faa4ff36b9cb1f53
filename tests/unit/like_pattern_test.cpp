// SPDX-License-Identifier: GPL-3.0-or-later
#include "reference_like_matcher.h"
#include "store/like_pattern.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    const char* pattern;
    const char* text;
    bool matches;
    friend void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.pattern << " ~ " << c.text; }
};

class LikePatternTest : public testing::TestWithParam<PatternCase> {};

TEST_P(LikePatternTest, MatchesAsTheListSyntaxSays)
{
    const PatternCase& c = GetParam();
    EXPECT_EQ(LikePattern(QString::fromUtf8(c.pattern)).matches(QString::fromUtf8(c.text)), c.matches)
        << c.pattern << " against " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LikePatternTest,
    testing::Values(
        // A run matches anything, nothing included; the rest of the text must then match exactly.
        PatternCase{"http://site.com/*", "http://site.com/", true},
        PatternCase{"http://site.com/*", "http://site.com/page", true},
        PatternCase{"http://site.com/*", "http://site.co", false},
        PatternCase{"*site.com*", "http://www.site.com/a", true},
        PatternCase{"*site.com*", "http://www.site.org/a", false}, PatternCase{"a*b*c", "a-b-b-c", true},
        PatternCase{"a*b*c", "a-b-b-cd", false}, PatternCase{"a**b", "ab", true}, PatternCase{"*", "", true},
        PatternCase{"", "", true}, PatternCase{"", "x", false},
        // Letter case is ignored in both directions.
        PatternCase{"http://SITE.com*", "http://site.COM/x", true}, PatternCase{"ÉCOLE*", "école.fr", true},
        // `?` is any one character, `#` any one digit.
        PatternCase{"http://site.com/?*", "http://site.com/x", true},
        PatternCase{"page?.htm*", "page.htm", false}, PatternCase{"a?c", "abc", true},
        PatternCase{"v#.htm", "v7.htm", true}, PatternCase{"v#.htm", "vx.htm", false},
        // Sets, ranges, negated sets; special characters inside a set are themselves.
        PatternCase{"[abc]x", "bx", true}, PatternCase{"[abc]x", "dx", false},
        PatternCase{"[a-c]x", "Bx", true}, PatternCase{"[!a-c]x", "dx", true},
        PatternCase{"[!a-c]x", "ax", false}, PatternCase{"[*]", "*", true}, PatternCase{"[*]", "x", false},
        PatternCase{"[?#]", "#", true}, PatternCase{"[-a]", "-", true}, PatternCase{"[a-]", "-", true},
        PatternCase{"x[]y", "xy", true},
        // A `[` never closed is an ordinary character, so is `]` alone.
        PatternCase{"http://site.com/[page*", "http://site.com/[page1", true},
        PatternCase{"http://site.com/[page*", "http://site.com/page1", false},
        PatternCase{"a]b", "a]b", true},
        // An apostrophe is an ordinary character.
        PatternCase{"http://l'ecole.fr/*", "http://l'ecole.fr/x", true},
        PatternCase{"*l'ecole*", "http://www.l'ecole.fr/", true},
        // The first `]` closes a set; a reversed range holds nothing; `[!]` is any one character.
        PatternCase{"[[]", "[", true}, PatternCase{"[]]", "]", true}, PatternCase{"[]]", "", false},
        PatternCase{"[z-a]", "m", false}, PatternCase{"[z-ab]", "b", true}, PatternCase{"[!]", "q", true},
        PatternCase{"[!]", "", false}, PatternCase{"[a-c-e]", "-", true}, PatternCase{"[a-c-e]", "d", false},
        PatternCase{"[c-ab-d]", "c", true}, PatternCase{"[Z-a]", "m", false}));

TEST(LikePatternDifferentialTest, AgreesWithThePlainReadingOnRandomShortPatterns)
{
    const std::u32string patternAlphabet = U"*?#[]!-abAB 1éÉ";
    const std::u32string textAlphabet = U"[]!-*?#abAB 1éÉz";
    std::mt19937 random(20240611);
    const auto draw = [&](const std::u32string& alphabet, std::size_t maxLength) {
        std::u32string out(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), U' ');
        for (char32_t& c : out)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        return out;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::u32string pattern = draw(patternAlphabet, 9);
        const LikePattern parsed(QString::fromUcs4(pattern.data(), static_cast<qsizetype>(pattern.size())));
        for (int i = 0; i < 8; ++i) {
            const std::u32string text = draw(textAlphabet, 7);
            const QString qtext = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
            ASSERT_EQ(parsed.matches(qtext), ReferenceMatcher(pattern, text).matches())
                << QString::fromUcs4(pattern.data(), static_cast<qsizetype>(pattern.size())).toStdString()
                << " against " << qtext.toStdString();
        }
    }
}

// Addresses are patterns, so a page address made of brackets must cost no more to read and try
// than its length. Each of these took hours before the set parser and the set test were made
// linear; now each takes a fraction of a second.
struct StormCase {
    const char* name;
    QString pattern;
    QString matchingText;
    QString otherText;
    friend void PrintTo(const StormCase& c, std::ostream* out) { *out << c.name; }
};

QString repeated(const QString& piece, qsizetype times)
{
    return piece.repeated(times);
}

// Every code point from U+4E00 on, so the set is long and its one wanted member comes last.
QString longSetBody(qsizetype members, QChar last)
{
    QString body;
    for (qsizetype i = 0; i < members; ++i)
        body += QChar(static_cast<char16_t>(0x4E00 + i % 0x5000));
    return body + last;
}

class LikePatternStormTest : public testing::TestWithParam<StormCase> {};

TEST_P(LikePatternStormTest, CostsNoMoreThanItsLength)
{
    const StormCase& c = GetParam();
    const LikePattern pattern(c.pattern + QLatin1Char('*'));
    EXPECT_TRUE(pattern.matches(c.matchingText));
    EXPECT_FALSE(pattern.matches(c.otherText));
}

INSTANTIATE_TEST_SUITE_P(
    Storms, LikePatternStormTest,
    testing::Values(
        StormCase{"OpenBrackets", repeated(QStringLiteral("["), 200000),
                  repeated(QStringLiteral("["), 200001), repeated(QStringLiteral("["), 199999)},
        StormCase{"OpenBracketsBetweenLetters",
                  QStringLiteral("http://a.com/") + repeated(QStringLiteral("[a"), 100000),
                  QStringLiteral("http://a.com/") + repeated(QStringLiteral("[A"), 100000),
                  QStringLiteral("http://a.com/") + repeated(QStringLiteral("[a"), 99999) +
                      QStringLiteral("[")},
        StormCase{"OpenNegations", repeated(QStringLiteral("[!"), 100000),
                  repeated(QStringLiteral("[!"), 100000),
                  repeated(QStringLiteral("[!"), 99999) + QStringLiteral("[")},
        // `][][`...: a `]` alone, then empty sets, then one last unclosed `[`.
        StormCase{"ClosedThenOpen", repeated(QStringLiteral("]["), 100000), QStringLiteral("][tail"),
                  QStringLiteral("]]")},
        StormCase{"EmptySets", repeated(QStringLiteral("[]"), 100000) + QStringLiteral("x"),
                  QStringLiteral("x"), QStringLiteral("y")},
        // Empty sets take no character: were they kept, the walk would cross all of them again at
        // every character the star swallows.
        StormCase{"EmptySetsAfterStar",
                  QStringLiteral("*") + repeated(QStringLiteral("[]"), 200000) + QStringLiteral("b"),
                  repeated(QStringLiteral("a"), 200000) + QStringLiteral("b"),
                  repeated(QStringLiteral("a"), 200000)},
        StormCase{"OneSetOfOpenBrackets", repeated(QStringLiteral("["), 200000) + QStringLiteral("]"),
                  QStringLiteral("["), QStringLiteral("]")},
        // A star before a long set makes the walk try the set once at every character of the text.
        StormCase{"LongSetAfterStar",
                  QStringLiteral("*[") + longSetBody(100000, QLatin1Char('a')) + QStringLiteral("]z"),
                  repeated(QStringLiteral("a"), 100000) + QStringLiteral("z"),
                  repeated(QStringLiteral("a"), 100000)},
        StormCase{"LongNegatedSetAfterStar",
                  QStringLiteral("*[!") + longSetBody(100000, QLatin1Char('b')) + QStringLiteral("]z"),
                  repeated(QStringLiteral("a"), 100000) + QStringLiteral("z"),
                  repeated(QStringLiteral("b"), 100000) + QStringLiteral("z")}));

} // namespace
