// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/cut_off.h"
#include "planning/plan_file.h"
#include "test_monday.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Tuesday is day code 3.
QDateTime tuesday(const char* time)
{
    return monday(time).addDays(1);
}

QStringList plan(const char* text)
{
    return splitPlan(QString::fromLatin1(text));
}

constexpr int kNoLimit = 1440;

struct StopCase {
    const char* label;
    const char* plan;
    QDateTime now;
    std::optional<QDateTime> connectionStart;
    int limit;
    std::optional<QDateTime> stop;
    friend void PrintTo(const StopCase& c, std::ostream* out) { *out << c.label; }
};

class BrowsingStopsAtTest : public testing::TestWithParam<StopCase> {};

TEST_P(BrowsingStopsAtTest, IsTheFirstMomentTheScanWouldStopBrowsing)
{
    const StopCase& c = GetParam();
    EXPECT_EQ(browsingStopsAt(plan(c.plan), c.now, c.connectionStart, c.limit), c.stop);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrowsingStopsAtTest,
    testing::Values(
        StopCase{"end_of_the_period",
                 "2-08:00:00 - 12:00:00;",
                 monday("11:50:00"),
                 {},
                 kNoLimit,
                 monday("12:00:00")},
        StopCase{"already_outside_the_plan", "2-08:00:00 - 12:00:00;", monday("12:00:00"), {}, kNoLimit, {}},
        StopCase{"an_other_days_period_changes_nothing",
                 "3-08:00:00 - 12:00:00;",
                 monday("10:00:00"),
                 {},
                 kNoLimit,
                 {}},
        // Overlapping periods carry on; the shared end second of two adjacent ones is outside both.
        StopCase{"overlapping_periods_carry_on",
                 "2-08:00:00 - 12:00:00;2-11:00:00 - 15:00:00;",
                 monday("10:00:00"),
                 {},
                 kNoLimit,
                 monday("15:00:00")},
        StopCase{"adjacent_periods_stop_at_their_shared_second",
                 "2-08:00:00 - 12:00:00;2-12:00:00 - 15:00:00;",
                 monday("10:00:00"),
                 {},
                 kNoLimit,
                 monday("12:00:00")},
        // An end of 00:00:00 is midnight, and a new day's period excludes its own first second.
        StopCase{"midnight_ends_the_day",
                 "2-01:00:00 - 00:00:00;3-00:00:00 - 06:00:00;",
                 monday("23:58:00"),
                 {},
                 kNoLimit,
                 tuesday("00:00:00")},
        StopCase{"limit_before_the_plan", "2-08:00:00 - 12:00:00;", monday("10:20:00"), monday("10:00:40"),
                 30, monday("10:31:00")},
        StopCase{"plan_before_the_limit", "2-08:00:00 - 12:00:00;", monday("11:50:00"), monday("11:40:00"),
                 30, monday("12:00:00")},
        StopCase{
            "limit_already_passed", "2-08:00:00 - 12:00:00;", monday("10:31:00"), monday("10:00:40"), 30, {}},
        StopCase{"limit_across_midnight", "2-01:00:00 - 00:00:00;3-00:00:00 - 06:00:00;", tuesday("00:10:00"),
                 monday("23:50:10"), 45, tuesday("00:36:00")}));

TEST(CutOffWarnings, WarnFiveMinutesAndOneMinuteBeforeEachStopOnce)
{
    CutOffWarnings warnings;
    const QDateTime stop = monday("12:00:00");
    // One tick a second from a quarter before the stop to just after it.
    std::vector<std::pair<QString, int>> given;
    for (QDateTime now = monday("11:45:00"); now <= monday("12:00:05"); now = now.addSecs(1)) {
        if (const std::optional<int> minutes = warnings.due(stop, now))
            given.emplace_back(now.toString(QStringLiteral("HH:mm:ss")), *minutes);
    }
    const std::vector<std::pair<QString, int>> expected{{QStringLiteral("11:55:00"), 5},
                                                        {QStringLiteral("11:59:00"), 1}};
    EXPECT_EQ(given, expected);
}

TEST(CutOffWarnings, ALateStartGivesTheMinutesLeftAndANewStopIsWarnedAgain)
{
    CutOffWarnings warnings;
    EXPECT_EQ(warnings.due(monday("12:00:00"), monday("11:57:30")), 3);
    EXPECT_EQ(warnings.due(monday("12:00:00"), monday("11:57:31")), std::nullopt);
    // The plan was changed: a new stop is a new period to warn of.
    EXPECT_EQ(warnings.due(monday("12:30:00"), monday("12:25:00")), 5);
    EXPECT_EQ(warnings.due(std::nullopt, monday("12:26:00")), std::nullopt);
    EXPECT_EQ(warnings.due(monday("12:30:00"), monday("12:29:10")), 1);
    EXPECT_EQ(warnings.due(monday("12:30:00"), monday("12:29:40")), std::nullopt);
}

TEST(CutOffWarnings, TextSpeaksBothLanguagesInTheSingularAndPlural)
{
    EXPECT_EQ(cutOffWarningText(5),
              QStringLiteral("Internet will stop in 5 minutes.\nInternet s'arrêtera dans 5 minutes."));
    EXPECT_EQ(cutOffWarningText(1),
              QStringLiteral("Internet will stop in 1 minute.\nInternet s'arrêtera dans 1 minute."));
}

constexpr const char* kTwoPeriodsOnMonday = "2-08:00:00 - 12:00:00;2-14:00:00 - 18:00:00;\r\n";

struct AllowedCase {
    const char* label;
    const char* plan;
    QDateTime from;
    std::optional<QDateTime> allowed;
    friend void PrintTo(const AllowedCase& c, std::ostream* out) { *out << c.label; }
};

class NextAllowedMomentTest : public testing::TestWithParam<AllowedCase> {};

TEST_P(NextAllowedMomentTest, IsTheFirstSecondThePlanAllows)
{
    const AllowedCase& c = GetParam();
    EXPECT_EQ(nextAllowedMoment(plan(c.plan), c.from), c.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextAllowedMomentTest,
    testing::Values(AllowedCase{"a_second_past_the_next_start", kTwoPeriodsOnMonday, monday("12:00:00"),
                                monday("14:00:01")},
                    AllowedCase{"the_start_itself_is_outside", kTwoPeriodsOnMonday, monday("08:00:00"),
                                monday("08:00:01")},
                    AllowedCase{"now_when_the_plan_allows_it", kTwoPeriodsOnMonday, monday("10:00:00"),
                                monday("10:00:00")},
                    AllowedCase{"another_day", "2-08:00:00 - 12:00:00;3-09:00:00 - 10:00:00;\r\n",
                                monday("12:00:00"), tuesday("09:00:01")},
                    AllowedCase{"the_same_day_a_week_on", kTwoPeriodsOnMonday, monday("18:00:00"),
                                monday("08:00:01").addDays(7)},
                    AllowedCase{"midnight_ends_the_day", "2-01:00:00 - 00:00:00;\r\n", monday("23:59:59"),
                                monday("23:59:59")},
                    AllowedCase{"an_empty_plan_allows_nothing", "\r\n", monday("12:00:00"), {}},
                    // A period that ends before it starts, or an entry cut short, allows nothing.
                    AllowedCase{"unusable_entries_allow_nothing",
                                "2-22:00:00 - 02:00:00;2-08:00:00 - \r\n",
                                monday("07:00:00"),
                                {}}));

struct NoticeCase {
    const char* label;
    const char* plan;
    QDateTime now;
    bool byTimeLimit;
    const char* english;
    const char* french;
    friend void PrintTo(const NoticeCase& c, std::ostream* out) { *out << c.label; }
};

class CutOffTextTest : public testing::TestWithParam<NoticeCase> {};

TEST_P(CutOffTextTest, SaysUntilWhenInBothLanguages)
{
    const NoticeCase& c = GetParam();
    EXPECT_EQ(cutOffText(plan(c.plan), c.now, c.byTimeLimit),
              QString::fromUtf8(c.english) + QLatin1Char('\n') + QString::fromUtf8(c.french));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CutOffTextTest,
    testing::Values(
        NoticeCase{"later_today", kTwoPeriodsOnMonday, monday("12:00:00"), false,
                   "Internet is over until 14:00", "Internet est coupé jusqu'à 14:00"},
        NoticeCase{"tomorrow", "2-08:00:00 - 12:00:00;3-09:00:00 - 10:00:00;\r\n", monday("12:00:00"), false,
                   "Internet is over until tomorrow at 09:00", "Internet est coupé jusqu'à demain à 09:00"},
        NoticeCase{"later_in_the_week", "2-08:00:00 - 12:00:00;5-16:00:00 - 18:00:00;\r\n",
                   monday("12:00:00"), false, "Internet is over until Thursday at 16:00",
                   "Internet est coupé jusqu'à jeudi à 16:00"},
        // The day's name alone would name today.
        NoticeCase{"a_week_on", kTwoPeriodsOnMonday, monday("18:00:00"), false,
                   "Internet is over until next Monday at 08:00",
                   "Internet est coupé jusqu'à lundi prochain à 08:00"},
        NoticeCase{"nothing_allowed", "\r\n", monday("12:00:00"), false,
                   "Internet is over: no hour is allowed in the planning of connection",
                   "Internet est coupé : aucune heure n'est permise dans le planning de connexion"},
        NoticeCase{"the_limit_until_tomorrow", "2-01:00:00 - 00:00:00;3-01:00:00 - 00:00:00;\r\n",
                   monday("10:31:00"), true, "Internet is over until tomorrow",
                   "Internet est coupé jusqu'à demain"},
        // Nothing allowed on Tuesday: the limit is not what keeps browsing stopped then.
        NoticeCase{"the_limit_and_a_plan_that_stops_longer",
                   "2-01:00:00 - 00:00:00;4-08:00:00 - 12:00:00;\r\n", monday("10:31:00"), true,
                   "Internet is over until Wednesday at 08:00",
                   "Internet est coupé jusqu'à mercredi à 08:00"}));

} // namespace
