// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/cut_off.h"
#include "session/time_notices.h"

#include <gtest/gtest.h>

namespace {

const QStringList kOpenAllDay{QStringLiteral("2-00:00:01 - 23:59:59")};
const QDateTime kMonday(QDate(2026, 12, 14), QTime(17, 0));

ServiceTime timeLeft(qint64 seconds)
{
    ServiceTime time;
    time.limitToday = 60;
    time.minutesLeft = static_cast<int>(seconds / 60);
    time.secondsUntilOver = seconds;
    return time;
}

ServiceTime over(std::optional<qint64> sessionEndsIn)
{
    ServiceTime time = timeLeft(0);
    time.sessionEndsIn = sessionEndsIn;
    return time;
}

// The service's figures, told every few seconds, give each warning once, then the end with the
// countdown; time given after the first warning gives its warnings again.
TEST(TimeNoticesTest, EachWarningIsGivenOnceFromTheServicesFigures)
{
    TimeNotices notices;
    const struct {
        ServiceTime time;
        QString tip;
        QStringList said;
    } steps[] = {
        {timeLeft(600), timeLeftTip(10), {}},
        {timeLeft(299), timeLeftTip(5), {cutOffWarningText(5)}},
        {timeLeft(290), timeLeftTip(5), {}},
        {timeLeft(250), timeLeftTip(5), {}},
        {timeLeft(59), timeLeftTip(1), {cutOffWarningText(1)}},
        {timeLeft(30), timeLeftTip(1), {}},
        {over(60),
         sessionEndsTip(60),
         {cutOffText(kOpenAllDay, kMonday, true) + QLatin1Char('\n') + sessionEndsText(60)}},
        {over(56), sessionEndsTip(56), {}},
        {timeLeft(900), timeLeftTip(15), {}},
        {timeLeft(240), timeLeftTip(4), {cutOffWarningText(4)}},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step++);
        const TimeNotices::News news = notices.heard(s.time, kOpenAllDay, kMonday);
        EXPECT_EQ(news.tip, s.tip);
        EXPECT_EQ(news.notices, s.said);
    }
}

TEST(TimeNoticesTest, AParentsAnswerToARequestIsToldOnceAndNoLimitShowsNoCount)
{
    TimeNotices notices;
    ServiceTime time;
    time.request = QStringLiteral("waiting");
    EXPECT_EQ(notices.heard(time, kOpenAllDay, kMonday).tip, QStringLiteral("Sentrel"));
    for (const char* answer : {"granted", "refused"}) {
        time.request = QStringLiteral("waiting");
        notices.heard(time, kOpenAllDay, kMonday);
        time.request = QString::fromLatin1(answer);
        EXPECT_EQ(notices.heard(time, kOpenAllDay, kMonday).notices,
                  QStringList{requestAnswerText(time.request)});
        EXPECT_TRUE(notices.heard(time, kOpenAllDay, kMonday).notices.isEmpty());
    }
    // A locked screen instead of an end: the notice says until when, and no countdown.
    EXPECT_EQ(notices.heard(over(std::nullopt), kOpenAllDay, kMonday).notices,
              QStringList{cutOffText(kOpenAllDay, kMonday, true)});
}

// The service counts a request as it comes: a status that counts it tells its answer, even with no
// status between that said it waits; one sent before, still on its way, tells an earlier request's.
TEST(TimeNoticesTest, AnAnswerIsToldOnceAStatusCountsTheRequest)
{
    const auto status = [](const char* request, int requestsLeft) {
        ServiceTime time;
        time.request = QString::fromLatin1(request);
        time.requestsLeft = requestsLeft;
        return time;
    };
    TimeNotices notices;
    notices.heard(status("granted", 2), kOpenAllDay, kMonday);
    notices.asked();
    EXPECT_TRUE(notices.heard(status("granted", 2), kOpenAllDay, kMonday).notices.isEmpty());
    EXPECT_EQ(notices.heard(status("refused", 1), kOpenAllDay, kMonday).notices,
              QStringList{requestAnswerText(QStringLiteral("refused"))});
    EXPECT_TRUE(notices.heard(status("refused", 1), kOpenAllDay, kMonday).notices.isEmpty());

    // Asked before the service told anything: the first status counts the request.
    TimeNotices fresh;
    fresh.asked();
    EXPECT_EQ(fresh.heard(status("granted", 2), kOpenAllDay, kMonday).notices,
              QStringList{requestAnswerText(QStringLiteral("granted"))});
}

} // namespace
