// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/plan_check.h"
#include "planning/plan_file.h"
#include "test_monday.h"

#include <gtest/gtest.h>

namespace {

struct PlanCheckCase {
    const char* label;
    const char* plan;
    QDateTime now;
    int outOfPlan;
    friend void PrintTo(const PlanCheckCase& c, std::ostream* out) { *out << c.label; }
};

class PlanCheckTest : public testing::TestWithParam<PlanCheckCase> {};

TEST_P(PlanCheckTest, AllowsOnlyInsideTodaysPeriods)
{
    const PlanCheckCase& c = GetParam();
    EXPECT_EQ(outOfPlan(splitPlan(QString::fromLatin1(c.plan)), c.now), c.outOfPlan);
}

const char* const kMorning = "2-08:00:00 - 12:00:00;\r\n";
const char* const kWholeMonday = "2-01:00:00 - 00:00:00;\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanCheckTest,
    testing::Values(PlanCheckCase{"at_the_start", kMorning, monday("08:00:00"), 1},
                    PlanCheckCase{"one_second_in", kMorning, monday("08:00:01"), 0},
                    PlanCheckCase{"one_second_before_the_end", kMorning, monday("11:59:59"), 0},
                    PlanCheckCase{"at_the_end", kMorning, monday("12:00:00"), 1},
                    PlanCheckCase{"to_midnight_last_second", kWholeMonday, monday("23:59:59"), 0},
                    PlanCheckCase{"to_midnight_next_day", kWholeMonday, monday("23:59:59").addSecs(1), 1},
                    PlanCheckCase{"line_end_only", "\r\n", monday("10:00:00"), 1},
                    PlanCheckCase{"empty", "", monday("10:00:00"), 1},
                    PlanCheckCase{"another_day", "3-01:00:00 - 00:00:00;\r\n", monday("10:00:00"), 1},
                    PlanCheckCase{"overlapping_first", "2-08:00:00 - 10:00:00;2-09:00:00 - 12:00:00;\r\n",
                                  monday("08:30:00"), 0},
                    PlanCheckCase{"overlapping_second", "2-08:00:00 - 10:00:00;2-09:00:00 - 12:00:00;\r\n",
                                  monday("11:00:00"), 0},
                    PlanCheckCase{"start_after_end", "2-22:00:00 - 02:00:00;\r\n", monday("23:00:00"), 1},
                    PlanCheckCase{"incomplete_last_entry", "2-08:00:00 - 12:00:00;2-14:00:00 - \r\n",
                                  monday("15:00:00"), 1},
                    PlanCheckCase{"sunday_code_one", "1-10:00:00 - 00:00:00;\r\n",
                                  monday("12:00:00").addDays(6), 0}),
    [](const testing::TestParamInfo<PlanCheckCase>& info) { return std::string(info.param.label); });

TEST(PlanCheck, DayCodesRunFromSundayOneToSaturdaySeven)
{
    for (int day = 0; day < 7; ++day) {
        const QDate date = QDate(2026, 12, 13).addDays(day); // a Sunday first
        EXPECT_EQ(planDayCode(date), QChar(u'1' + day)) << date.toString().toStdString();
    }
}

} // namespace
