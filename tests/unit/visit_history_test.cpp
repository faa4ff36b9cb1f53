// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter/visit_history.h"
#include "qt_printers.h"

#include <random>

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

// The bytes of "ab" in UTF-16 also stand, one byte off, across the three characters recorded
// first: that is no occurrence of "ab".
TEST(VisitHistory, AnAddressOccursOnlyAsWholeCharacters)
{
    VisitHistory history;
    history.RecordVisit(QString::fromUtf16(u"\u6101\u6200\u4100"));
    EXPECT_FALSE(history.contains(QStringLiteral("ab")));
    history.RecordVisit(QStringLiteral("ab"));
    EXPECT_TRUE(history.contains(QStringLiteral("ab")));
    EXPECT_EQ(history.text().count(QStringLiteral("\r\n")), 2);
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

// A budget of 60 bytes: 30 characters, room for two of the addresses below with their CR LF.
TEST(VisitHistory, TheOldestLinesLeaveFirstAndAnAddressThatLeftIsRecordedAgain)
{
    VisitHistory history(60);
    const QString a = QStringLiteral("http://aa.fr\r\n");
    const QString b = QStringLiteral("http://b.fr\r\n");
    const QString c = QStringLiteral("http://c.fr\r\n");
    history.RecordVisit(a.chopped(2));
    history.RecordVisit(b.chopped(2));
    EXPECT_EQ(history.text(), a + b);
    history.RecordVisit(c.chopped(2));
    EXPECT_EQ(history.text(), b + c);
    EXPECT_FALSE(history.contains(a.chopped(2)));

    // Judged again in full, and recorded again as the newest.
    history.RecordVisit(a.chopped(2));
    EXPECT_EQ(history.text(), c + a);
}

TEST(VisitHistory, AnAddressLongerThanTheBudgetLeavesNothingToPassItUnjudged)
{
    VisitHistory history(48);
    history.RecordVisit(QStringLiteral("http://a.fr"));
    history.RecordVisit(QStringLiteral("http://") + QString(30, QLatin1Char('x')));
    EXPECT_TRUE(history.text().isEmpty());
    EXPECT_FALSE(history.contains(QStringLiteral("http://a.fr")));
}

TEST(VisitHistory, TheDefaultBudgetIsFilledWithTheNewestAddresses)
{
    VisitHistory history;
    const QString tail(4000, QLatin1Char('x'));
    // "http://site.fr/NNN/", the tail and CR LF, in bytes.
    const qsizetype lineBytes = 2 * (19 + 4000 + 2);
    for (int n = 0; n < 200; ++n)
        history.RecordVisit(QStringLiteral("http://site.fr/%1/").arg(n, 3, 10, QLatin1Char('0')) + tail);
    EXPECT_LE(history.text().size() * 2, VisitHistory::kBudgetBytes);
    EXPECT_GT(history.text().size() * 2, VisitHistory::kBudgetBytes - lineBytes);
    EXPECT_TRUE(history.contains(QStringLiteral("http://site.fr/199/")));
    EXPECT_FALSE(history.contains(QStringLiteral("http://site.fr/000/")));
}

// What a view does with each change, as the main window's journal does: it shows each CR LF as one
// line break, takes the gone characters off its start and adds the new lines at its end.
void follow(QString& view, const VisitHistory::Change& change)
{
    view.remove(0, change.charactersGone - change.linesGone);
    view += QString(change.added).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString shown(const VisitHistory& history)
{
    return QString(history.text()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Views that look after every change and views that miss many, over visits that push lines out
// one or several at a time, addresses that hold line ends of their own, and clearings.
TEST(VisitHistory, AViewThatFollowsTheChangesShowsTheTextWhateverItMissed)
{
    std::mt19937 random(20261214);
    const std::u16string alphabet = u"abc/.\r\n";
    for (const int lookEvery : {1, 2, 7, 40}) {
        SCOPED_TRACE(lookEvery);
        VisitHistory history(120);
        QString view;
        VisitHistory::Mark seen;
        for (int step = 1; step <= 600; ++step) {
            if (step % 97 == 0) {
                history.clear();
            } else {
                QString address = QStringLiteral("http://");
                const int length = std::uniform_int_distribution<int>(0, 40)(random);
                for (int i = 0; i < length; ++i)
                    address += QChar(
                        alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)]);
                history.RecordVisit(address);
            }
            EXPECT_LE(history.text().size() * 2, 120);
            if (step % lookEvery == 0) {
                follow(view, history.changeSince(seen));
                seen = history.mark();
                ASSERT_EQ(view, shown(history)) << "step " << step;
            }
        }
    }
}

TEST(VisitHistory, TheMarkMovesWithEveryChangeAndOnlyThen)
{
    VisitHistory history(48);
    const VisitHistory::Mark empty = history.mark();
    history.RecordVisit(QStringLiteral("http://a.fr"));
    const VisitHistory::Mark one = history.mark();
    EXPECT_NE(one, empty);
    history.RecordVisit(QStringLiteral("http://a.fr"));
    EXPECT_EQ(history.mark(), one);
    // As long as the line it pushes out: the text keeps its length, yet it changed.
    history.RecordVisit(QStringLiteral("http://b.fr"));
    history.RecordVisit(QStringLiteral("http://c.fr"));
    const qsizetype length = history.text().size();
    const VisitHistory::Mark before = history.mark();
    history.RecordVisit(QStringLiteral("http://d.fr"));
    EXPECT_EQ(history.text().size(), length);
    EXPECT_NE(history.mark(), before);
    history.clear();
    EXPECT_NE(history.mark(), before);
}

} // namespace
