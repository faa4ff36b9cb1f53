// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

#include <chrono>
#include <cstdio>
#include <thread>

// A plan that allows every hour of every day. The delivered plan leaves out the first hour of
// each day, when a test run may well fall: every page would be closed then.
inline constexpr char kPlanOpenAllDay[] =
    "1-00:00:00 - 00:00:00;2-00:00:00 - 00:00:00;3-00:00:00 - 00:00:00;4-00:00:00 - 00:00:00;"
    "5-00:00:00 - 00:00:00;6-00:00:00 - 00:00:00;7-00:00:00 - 00:00:00;\r\n";

// The bounds of a plan's periods are strict, so no plan allows 00:00:00 itself: for that second
// every page shows outside the plan and is closed. A test or benchmark that browses for up to
// `span` from now (by default as long as one end-to-end test runs at the most), and would meet
// midnight on the way, first waits until that second is over.
inline void waitClearOfMidnight(std::chrono::seconds span = std::chrono::minutes(2))
{
    using namespace std::chrono;
    const QDateTime now = QDateTime::currentDateTime();
    // The end of the second of midnight: today's, while it lasts, or tomorrow's.
    QDateTime over(now.date(), QTime(0, 0, 1));
    if (now >= over)
        over = over.addDays(1);
    const milliseconds untilOver(now.msecsTo(over));
    if (untilOver > span + 1s)
        return;
    // Sentrel works its plan out anew once a second: a little more, so that it has seen the end.
    const milliseconds wait = untilOver + 1500ms;
    std::fprintf(stderr, "waiting %lld s for midnight to pass: no plan allows 00:00:00\n",
                 static_cast<long long>(duration_cast<seconds>(wait).count() + 1));
    std::this_thread::sleep_for(wait);
}
