// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/duration_text.h"
#include "qt_printers.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(DurationText, WritesMinutesAndTwoDigitSecondsAfterTheSignPlace)
{
    struct Case {
        double seconds;
        const char* shown;
    };
    const Case cases[] = {
        // The plain reading of the old rule gave " 3:5", " 3:" and " 3:60" for these.
        {185, " 3:05"},
        {180, " 3:00"},
        {240, " 4:00"},
        {239.7, " 4:00"},
        {42, " 0:42"},
        // Around the minute boundaries the seconds are rounded before they are split.
        {0, " 0:00"},
        {0.49, " 0:00"},
        {0.5, " 0:01"},
        {59.49, " 0:59"},
        {59.5, " 1:00"},
        {60, " 1:00"},
        {60.4, " 1:00"},
        {119.5, " 2:00"},
        {599, " 9:59"},
        {600, " 10:00"},
        {3599.6, " 60:00"},
        {5025, " 83:45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(durationText(c.seconds), QString::fromLatin1(c.shown)) << c.seconds;
}

TEST(DurationText, ShowsNothingPlayedForWhatNoPlayerCanMean)
{
    for (const double seconds : {-1.0, -0.4, -3600.0, std::nan(""), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(durationText(seconds), QStringLiteral(" 0:00")) << seconds;
    // Far beyond any file, yet no overflow.
    EXPECT_TRUE(durationText(1e300).startsWith(QLatin1Char(' ')));
}

} // namespace
