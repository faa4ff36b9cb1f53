#include "store/like_pattern.h"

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
        PatternCase{"*l'ecole*", "http://www.l'ecole.fr/", true}));

} // namespace
