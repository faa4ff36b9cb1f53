#include "filter/visit_history.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

namespace {

TEST(VisitHistory, RecordsEachAddressOnceByContainment)
{
    VisitHistory history;
    for (int tick = 0; tick < 3; ++tick)
        history.RecordVisit(QStringLiteral("http://site.com/deep/page"));
    EXPECT_EQ(history.text(), QStringLiteral("http://site.com/deep/page\r\n"));

    // The home page is part of the deeper page's address, so it counts as recorded.
    history.RecordVisit(QStringLiteral("http://site.com/"));
    EXPECT_TRUE(history.contains(QStringLiteral("http://site.com/")));
    EXPECT_EQ(history.text(), QStringLiteral("http://site.com/deep/page\r\n"));

    history.RecordVisit(QStringLiteral("http://other.org/"));
    EXPECT_EQ(history.text(), QStringLiteral("http://site.com/deep/page\r\nhttp://other.org/\r\n"));
}

TEST(VisitHistory, AnEmptyAddressOccursInAnyHistoryButAnEmptyOne)
{
    VisitHistory history;
    EXPECT_FALSE(history.contains(QString()));
    history.RecordVisit(QString());
    EXPECT_EQ(history.text(), QStringLiteral("\r\n"));
    EXPECT_TRUE(history.contains(QString()));
    history.RecordVisit(QString());
    EXPECT_EQ(history.text(), QStringLiteral("\r\n"));
    history.clear();
    EXPECT_TRUE(history.text().isEmpty());
}

} // namespace
