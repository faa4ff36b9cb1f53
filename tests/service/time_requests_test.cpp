// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/time_requests.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QDate kMonday(2026, 12, 14);

QDateTime mondayAt(int hour)
{
    return QDateTime(kMonday, QTime(hour, 0));
}

// One may wait at a time, three a day; the minutes are those the tray offers.
TEST(TimeRequestsTest, OneWaitsAtATimeAndThreeADayAreMade)
{
    QTemporaryDir folder;
    TimeRequests requests(folder.filePath(QStringLiteral("requests")));
    const struct {
        int hour;
        int minutes;
        const char* refusal;
        TimeRequest::State answer;
    } steps[] = {
        {9, 20, "Ask for 15, 30 or 60 minutes.", {}},
        {9, 15, nullptr, TimeRequest::State::Waiting},
        {10, 30, "A request is already waiting for a parent's answer.", TimeRequest::State::Granted},
        {11, 30, nullptr, TimeRequest::State::Refused},
        {12, 60, nullptr, TimeRequest::State::Granted},
        {13, 15, "No more requests today: 3 were made.", {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.hour);
        const Status asked = requests.ask(mondayAt(step.hour), step.minutes, QStringLiteral("homework"));
        EXPECT_EQ(asked.ok() ? QString() : asked.error(),
                  QString::fromUtf8(step.refusal ? step.refusal : ""));
        if (step.answer != TimeRequest::State::Waiting) {
            EXPECT_TRUE(requests.answer(kMonday, step.answer).ok());
        }
    }
    // Read back as a restarted service would.
    const QList<TimeRequest> made = TimeRequests(folder.filePath(QStringLiteral("requests"))).on(kMonday);
    ASSERT_EQ(made.size(), 3);
    EXPECT_EQ(made[0].state, TimeRequest::State::Granted);
    EXPECT_EQ(made[1].state, TimeRequest::State::Refused);
    EXPECT_EQ(made[2].minutes, 60);
    EXPECT_EQ(made[2].state, TimeRequest::State::Granted);
}

// A request left waiting ends with its day: the next day starts with none, and three to make.
TEST(TimeRequestsTest, ADaysRequestsEndWithItAndAReasonStaysOnItsLine)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("requests"));
    TimeRequests requests(file);
    ASSERT_TRUE(requests.ask(mondayAt(20), 30, QStringLiteral("a film\n\twith\tmy sister")).ok());
    const QDate tuesday = kMonday.addDays(1);
    EXPECT_EQ(requests.waiting(tuesday), nullptr);
    ASSERT_TRUE(requests.ask(QDateTime(tuesday, QTime(9, 0)), 15, QString(300, QLatin1Char('x'))).ok());
    const TimeRequests readBack(file);
    EXPECT_TRUE(readBack.on(kMonday).isEmpty());
    ASSERT_EQ(readBack.on(tuesday).size(), 1);
    EXPECT_EQ(readBack.on(tuesday)[0].reason.size(), TimeRequests::kLongestReason);
    TimeRequests monday(folder.filePath(QStringLiteral("other")));
    ASSERT_TRUE(monday.ask(mondayAt(20), 30, QStringLiteral("a film\n\twith\tmy sister")).ok());
    EXPECT_EQ(TimeRequests(folder.filePath(QStringLiteral("other"))).on(kMonday).value(0).reason,
              QStringLiteral("a film with my sister"));
}

} // namespace
