// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter/code_attempts.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kStart(QDate(2026, 12, 14), QTime(10, 0));

TEST(CodeAttempts, TheWaitDoublesFromTheThirdFailureUpToAMinute)
{
    struct Case {
        int failures;
        qint64 waitMs;
    };
    const Case cases[] = {{1, 0},     {2, 0},     {3, 1000},   {4, 2000},  {5, 4000},
                          {8, 32000}, {9, 60000}, {10, 60000}, {40, 60000}};
    for (const Case& c : cases) {
        CodeAttempts attempts;
        for (int i = 0; i < c.failures; ++i)
            attempts.failed(kStart);
        EXPECT_EQ(attempts.wait(kStart).count(), c.waitMs) << c.failures << " failures";
        EXPECT_EQ(attempts.admits(kStart), c.waitMs == 0) << c.failures << " failures";
        // The wait runs from the last failure and ends on its last millisecond.
        EXPECT_TRUE(attempts.admits(kStart.addMSecs(c.waitMs)));
        if (c.waitMs > 0) {
            EXPECT_EQ(attempts.wait(kStart.addMSecs(c.waitMs - 1)).count(), 1);
        }
    }
}

TEST(CodeAttempts, ASuccessForgetsTheFailuresAndAClockPutBackEndsTheWait)
{
    CodeAttempts attempts;
    for (int i = 0; i < 5; ++i)
        attempts.failed(kStart);
    attempts.succeeded();
    EXPECT_TRUE(attempts.admits(kStart));
    attempts.failed(kStart);
    attempts.failed(kStart);
    EXPECT_TRUE(attempts.admits(kStart));
    attempts.failed(kStart);
    EXPECT_EQ(attempts.wait(kStart).count(), 1000);

    for (int i = 0; i < 10; ++i)
        attempts.failed(kStart);
    EXPECT_FALSE(attempts.admits(kStart.addSecs(59)));
    EXPECT_TRUE(attempts.admits(kStart.addSecs(-3600)));
}

} // namespace
