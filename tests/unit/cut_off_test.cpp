#include "planning/cut_off.h"
#include "planning/plan_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Monday 14 December 2026 (day code 2); Tuesday is code 3.
QDateTime monday(const char* time)
{
    return QDateTime(QDate(2026, 12, 14), QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
}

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
        StopCase{"end_of_the_period", "2-08:00:00 - 12:00:00;", monday("11:50:00"), {}, kNoLimit, monday("12:00:00")},
        StopCase{"already_outside_the_plan", "2-08:00:00 - 12:00:00;", monday("12:00:00"), {}, kNoLimit, {}},
        StopCase{"an_other_days_period_changes_nothing", "3-08:00:00 - 12:00:00;", monday("10:00:00"), {},
                 kNoLimit, {}},
        // Overlapping periods carry on; the shared end second of two adjacent ones is outside both.
        StopCase{"overlapping_periods_carry_on", "2-08:00:00 - 12:00:00;2-11:00:00 - 15:00:00;",
                 monday("10:00:00"), {}, kNoLimit, monday("15:00:00")},
        StopCase{"adjacent_periods_stop_at_their_shared_second", "2-08:00:00 - 12:00:00;2-12:00:00 - 15:00:00;",
                 monday("10:00:00"), {}, kNoLimit, monday("12:00:00")},
        // An end of 00:00:00 is midnight, and a new day's period excludes its own first second.
        StopCase{"midnight_ends_the_day", "2-01:00:00 - 00:00:00;3-00:00:00 - 06:00:00;", monday("23:58:00"), {},
                 kNoLimit, tuesday("00:00:00")},
        StopCase{"limit_before_the_plan", "2-08:00:00 - 12:00:00;", monday("10:20:00"), monday("10:00:40"), 30,
                 monday("10:31:00")},
        StopCase{"plan_before_the_limit", "2-08:00:00 - 12:00:00;", monday("11:50:00"), monday("11:40:00"), 30,
                 monday("12:00:00")},
        StopCase{"limit_already_passed", "2-08:00:00 - 12:00:00;", monday("10:31:00"), monday("10:00:40"), 30, {}},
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

} // namespace
