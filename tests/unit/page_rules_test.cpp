#include "filter/page_rules.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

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

TEST(ForbiddenWords, AnyOneIsEnough)
{
    for (const char* text : {"http://sexy.com/", "porn", "gay", "xxl", "lesbian", "charme"})
        EXPECT_TRUE(holdsForbiddenWord(QString::fromLatin1(text))) << text;
    for (const char* text : {"http://ok.com/", "", "se x"})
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
