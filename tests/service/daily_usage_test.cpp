// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/daily_usage.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

const QTimeZone kParis("Europe/Paris");

QDateTime parisTime(QDate day, QTime time)
{
    return QDateTime(day, time, kParis);
}

class DailyUsageTest : public ::testing::Test {
protected:
    QString file() const { return m_folder.filePath(QStringLiteral("minutes")); }

    // Ticks every five seconds from `start` for `seconds`, in use throughout.
    static QDateTime tickFor(DailyUsage& usage, QDateTime start, int seconds)
    {
        for (int elapsed = 0; elapsed <= seconds; elapsed += 5)
            EXPECT_TRUE(usage.tick(start.addSecs(elapsed), true).ok());
        return start.addSecs(seconds);
    }

    QTemporaryDir m_folder;
};

TEST_F(DailyUsageTest, CountsOnlyTimeSeenPassingInUse)
{
    const QDate day(2026, 12, 14);
    DailyUsage usage(file());
    QDateTime now = tickFor(usage, parisTime(day, QTime(10, 0)), 10 * 60);
    EXPECT_EQ(usage.minutesOn(day), 10);
    // Not in use: the time passes uncounted, and the first tick in use again only starts a step.
    usage.tick(now.addSecs(300), false);
    now = tickFor(usage, now.addSecs(600), 60);
    EXPECT_EQ(usage.minutesOn(day), 11);
    // The machine slept or the clock jumped: neither a long step forward nor one back counts.
    usage.tick(now.addSecs(3600), true);
    usage.tick(now.addSecs(3500), true);
    EXPECT_EQ(usage.minutesOn(day), 11);
}

TEST_F(DailyUsageTest, ARestartGivesNoTimeBack)
{
    const QDate day(2026, 12, 14);
    {
        DailyUsage usage(file());
        tickFor(usage, parisTime(day, QTime(9, 0)), 25 * 60 + 30);
    }
    DailyUsage again(file());
    EXPECT_EQ(again.minutesOn(day), 25);
    tickFor(again, parisTime(day, QTime(11, 0)), 5 * 60);
    EXPECT_EQ(again.minutesOn(day), 30);
}

TEST_F(DailyUsageTest, ANewDayStartsAtZeroAtTheSystemsMidnight)
{
    const QDate day(2026, 12, 14);
    DailyUsage usage(file());
    tickFor(usage, parisTime(day, QTime(23, 50)), 9 * 60 + 55);
    EXPECT_EQ(usage.minutesOn(day), 9);
    // The step that crosses midnight counts for the new day.
    tickFor(usage, parisTime(day.addDays(1), QTime(0, 0)), 2 * 60);
    EXPECT_EQ(usage.minutesOn(day.addDays(1)), 2);
    EXPECT_EQ(usage.minutesOn(day), 0);
    // Read back on the new day, the old day's minutes are gone with it.
    EXPECT_EQ(DailyUsage(file()).minutesOn(day.addDays(1)), 2);
}

TEST_F(DailyUsageTest, AChangeOfTimeZoneMovesTheDayButNotTheTime)
{
    const QDate day(2026, 12, 14);
    DailyUsage usage(file());
    const QDateTime paris = tickFor(usage, parisTime(day, QTime(13, 0)), 20 * 60);
    // The same moment on a machine now set to UTC+12 is already the next day there: it starts at
    // zero, and the 5 s step to the next tick is counted, not the 11 hours of difference.
    const QDateTime farEast = paris.toTimeZone(QTimeZone(12 * 3600));
    ASSERT_EQ(farEast.date(), day.addDays(1));
    tickFor(usage, farEast.addSecs(5), 3 * 60);
    EXPECT_EQ(usage.minutesOn(day.addDays(1)), 3);
}

TEST_F(DailyUsageTest, ADamagedFileStartsTheDayAtZero)
{
    for (const QByteArray& bytes : {QByteArray("garbage"), QByteArray("2026-12-14 -5\n"), QByteArray("")}) {
        QFile damaged(file());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(bytes);
        damaged.close();
        EXPECT_EQ(DailyUsage(file()).minutesOn(QDate(2026, 12, 14)), 0) << bytes.constData();
    }
}

} // namespace
