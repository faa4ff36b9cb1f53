// SPDX-License-Identifier: GPL-3.0-or-later
// The Reports page's figures, out of the service's lines of usage, and their export.
#include "console/report_csv.h"
#include "console/report_descriptions.h"
#include "console/report_series.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A Monday, so that the limits of the week fall on known days.
const QDate kToday(2027, 1, 4);
const std::array<int, 7> kWeek{60, 61, 62, 63, 64, 90, 120};

UsageLine line(UsageLine::Kind kind, int daysAgo, const QString& what, qint64 count)
{
    return UsageLine{kind, kToday.addDays(-daysAgo), what, count};
}

UsageLine minutes(int daysAgo, qint64 count)
{
    return line(UsageLine::Kind::Minutes, daysAgo, QString(), count);
}

QStringList namesOf(const QList<Counted>& counted)
{
    QStringList names;
    for (const Counted& one : counted)
        names << QStringLiteral("%1 %2").arg(one.what).arg(one.count);
    return names;
}

TEST(ReportSeriesTest, EveryDayOfTheSpanIsThereOldestFirstWithItsMinutesAndItsWeekdaysLimit)
{
    struct Case {
        int days;
        QList<UsageLine> lines;
        // Minutes of the days that are not zero, by how long ago they were.
        std::map<int, qint64> used;
    };
    const Case cases[] = {
        {7, {minutes(0, 35), minutes(2, 50)}, {{0, 35}, {2, 50}}},
        {7, {}, {}},
        // The service's rows of days before the span, or of tomorrow, are no day of the report.
        {7, {minutes(7, 80), minutes(-1, 10), minutes(6, 15)}, {{6, 15}}},
        {30, {minutes(29, 12), minutes(7, 80)}, {{29, 12}, {7, 80}}},
        // Two rows of one day add up rather than the later hiding the former.
        {30, {minutes(3, 10), minutes(3, 5)}, {{3, 15}}},
    };
    for (const Case& given : cases) {
        const ReportSeries series = reportSeriesOf(given.lines, kToday, given.days, kWeek);
        ASSERT_EQ(series.days.size(), given.days);
        EXPECT_EQ(series.days.first().day, kToday.addDays(1 - given.days));
        EXPECT_EQ(series.days.last().day, kToday);
        for (const DayOfUse& day : series.days) {
            const int daysAgo = int(day.day.daysTo(kToday));
            const auto used = given.used.find(daysAgo);
            EXPECT_EQ(day.minutes, used == given.used.end() ? 0 : used->second)
                << given.days << " days, " << daysAgo << " days ago";
            EXPECT_EQ(day.limit, kWeek[std::size_t(day.day.dayOfWeek() - 1)]);
        }
    }
    // Monday's limit is the first of the week, Sunday's the last.
    const ReportSeries week = reportSeriesOf({}, kToday, 7, kWeek);
    EXPECT_EQ(week.days.last().limit, 60);
    EXPECT_EQ(week.days.at(5).limit, 120);
}

TEST(ReportSeriesTest, ReasonsAndSitesAreTotalledOverTheDaysAndRankedTheMostFirstTiesByName)
{
    using Kind = UsageLine::Kind;
    const QList<UsageLine> lines = {
        line(Kind::Blocked, 0, QStringLiteral("black list"), 3),
        line(Kind::Blocked, 4, QStringLiteral("black list"), 2),
        line(Kind::Blocked, 1, QStringLiteral("category games"), 5),
        line(Kind::Blocked, 1, QStringLiteral("out of plan"), 1),
        line(Kind::Visited, 0, QStringLiteral("school.example"), 4),
        line(Kind::Visited, 3, QStringLiteral("school.example"), 4),
        line(Kind::Visited, 0, QStringLiteral("b.example"), 2),
        line(Kind::Visited, 0, QStringLiteral("a.example"), 2),
        // Outside the week: neither counted nor ranked.
        line(Kind::Visited, 9, QStringLiteral("old.example"), 100),
        line(Kind::BlockedSite, 2, QStringLiteral("games.example"), 5),
        line(Kind::BlockedSite, 0, QStringLiteral("listed.example"), 1),
    };
    const ReportSeries series = reportSeriesOf(lines, kToday, 7, kWeek);
    EXPECT_EQ(namesOf(series.blockedByReason),
              (QStringList{QStringLiteral("black list 5"), QStringLiteral("category games 5"),
                           QStringLiteral("out of plan 1")}));
    EXPECT_EQ(namesOf(series.mostVisited),
              (QStringList{QStringLiteral("school.example 8"), QStringLiteral("a.example 2"),
                           QStringLiteral("b.example 2")}));
    EXPECT_EQ(namesOf(series.mostBlocked),
              (QStringList{QStringLiteral("games.example 5"), QStringLiteral("listed.example 1")}));
    EXPECT_TRUE(series.days.last().minutes == 0) << "no minutes were kept";
}

TEST(ReportSeriesTest, OnlyTheTenMostCountedSitesAreRankedAndATieAtTheTenthGoesByName)
{
    QList<UsageLine> lines;
    // site00 is visited 12 times, site01 11 ... site09 3; site10 and site11 as often as site09.
    for (int site = 0; site < 12; ++site)
        lines << line(UsageLine::Kind::Visited, site % 7,
                      QStringLiteral("site%1.example").arg(site, 2, 10, QLatin1Char('0')),
                      std::max(12 - site, 3));
    lines << line(UsageLine::Kind::Visited, 0, QStringLiteral("aaa.example"), 3);
    const ReportSeries series = reportSeriesOf(lines, kToday, 7, kWeek);
    ASSERT_EQ(series.mostVisited.size(), kTopSites);
    EXPECT_EQ(series.mostVisited.first().what, QStringLiteral("site00.example"));
    EXPECT_EQ(series.mostVisited.at(8).what, QStringLiteral("site08.example"));
    EXPECT_EQ(series.mostVisited.last().what, QStringLiteral("aaa.example"))
        << "of the four with 3 visits, the first by name is tenth";
}

TEST(ReportCsvTest, TheRowsShownAreWrittenEachPartUnderItsNameWithFieldsQuotedWhereTheyMustBe)
{
    ReportSeries series = reportSeriesOf({minutes(0, 35)}, kToday, 2, kWeek);
    series.blockedByReason = {{QStringLiteral("black list"), 2}, {QStringLiteral("words \"bad\", rude"), 1}};
    series.mostVisited = {{QStringLiteral("school.example"), 4}};
    // A site that a spreadsheet would take for a formula.
    series.mostBlocked = {{QStringLiteral("=HYPERLINK(\"x\")"), 1}, {QStringLiteral("two\nlines"), 1}};
    EXPECT_EQ(QString::fromUtf8(reportCsv(series)),
              QStringLiteral("Part,Day,What,Count,Limit\r\n"
                             "Minutes,2027-01-03,,0,120\r\n"
                             "Minutes,2027-01-04,,35,60\r\n"
                             "Pages blocked,,black list,2,\r\n"
                             "Pages blocked,,\"words \"\"bad\"\", rude\",1,\r\n"
                             "Most visited,,school.example,4,\r\n"
                             "Most blocked,,\"'=HYPERLINK(\"\"x\"\")\",1,\r\n"
                             "Most blocked,,\"two\nlines\",1,\r\n"));
}

TEST(ReportCsvTest, AFileThatCannotBeWrittenSaysWhereAndWhyAndAFileThatCanHoldsTheReport)
{
    QTemporaryDir scratch;
    const ReportSeries series = reportSeriesOf({minutes(0, 35)}, kToday, 7, kWeek);
    const QString written = scratch.filePath(QStringLiteral("report.csv"));
    ASSERT_TRUE(writeReportCsv(series, written).ok());
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), reportCsv(series));

    const QString nowhere = scratch.filePath(QStringLiteral("no such folder/report.csv"));
    const Status refused = writeReportCsv(series, nowhere);
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(
        refused.error().startsWith(QStringLiteral("The report cannot be written to %1: ").arg(nowhere)))
        << qPrintable(refused.error());
    EXPECT_FALSE(QFile::exists(nowhere));
}

// A screen reader says what each chart shows: the days used and their limits, and the counts.
TEST(ReportDescriptionsTest, EachChartIsSaidInWordsLeavingOutWhatCountsNothing)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const ReportSeries used = reportSeriesOf(
        {minutes(1, 40), minutes(0, 75), line(UsageLine::Kind::Blocked, 0, QStringLiteral("black list"), 2),
         line(UsageLine::Kind::Visited, 0, QStringLiteral("school.example"), 4),
         line(UsageLine::Kind::Visited, 1, QStringLiteral("games.example"), 1)},
        kToday, 7, kWeek);
    EXPECT_EQ(minutesDescription(used),
              QStringLiteral("03/01/2027: 40 min of 120; 04/01/2027: 75 min of 60"));
    EXPECT_EQ(reasonsDescription(used), QStringLiteral("black list: 2"));
    EXPECT_EQ(sitesDescription(used.mostVisited), QStringLiteral("school.example: 4; games.example: 1"));

    const ReportSeries none = reportSeriesOf({}, kToday, 7, kWeek);
    EXPECT_EQ(minutesDescription(none), QStringLiteral("No minutes used on these days."));
    EXPECT_EQ(reasonsDescription(none), QStringLiteral("No page blocked on these days."));
    EXPECT_EQ(sitesDescription(none.mostBlocked), QStringLiteral("No site on these days."));
    QLocale::setDefault(QLocale::c());
}

} // namespace
