// SPDX-License-Identifier: GPL-3.0-or-later
#include "blocker/unwatched_browser_closer.h"
#include "fake_desktop.h"
#include "recorded_processes.h"

#include <gtest/gtest.h>

namespace {

constexpr uint kChild = 1001;
constexpr qint64 kSentrel = 50;

class UnwatchedBrowserCloserTest : public testing::Test {
protected:
    UnwatchedBrowserCloserTest()
    {
        processes.running[kChild] = {
            program(kSentrel, "tolvane", 1),
            // Sentrel's own browser, and a window of it.
            chromium(101, kSentrel),
            // A browser under Sentrel that is not its browser: a wrapper of the child's that
            // Sentrel was made to start, and the Firefox it started.
            program(107, "dash", kSentrel, "chromium", "/usr/bin/dash"),
            program(108, "firefox-esr", 107),
            // A Chromium and a Firefox the child started.
            program(102, "chromium", 1),
            program(103, "firefox-esr", 1),
            // A program that is not a browser.
            program(104, "gedit", 1),
            // A browser run through the loader, known by its command line.
            program(106, "ld-linux-x86-64.so.2", 1, "falkon"),
        };
        desktop.windows = {{11, 101}, {12, 102}, {13, 103}, {14, 104}, {15, 0}, {16, 106}, {17, 999}};
    }

    void lookAt(qint64 ms) { closer.closeUnwatched(start.addMSecs(ms)); }

    FakeDesktop desktop;
    RecordedProcesses processes;
    UnwatchedBrowserCloser closer{
        desktop,
        processes,
        {QStringLiteral("chromium"), QStringLiteral("firefox-esr"), QStringLiteral("falkon")},
        {QStringLiteral("/usr/lib/chromium/chromium")},
        kChild,
        kSentrel};
    const QDateTime start{QDate(2026, 12, 14), QTime(10, 0)};
};

TEST_F(UnwatchedBrowserCloserTest, OnlyTheWindowsOfBrowsersSentrelDidNotStartAreAskedToClose)
{
    lookAt(0);
    // Windows without an owner, of another account or of a process gone, are left alone.
    EXPECT_EQ(desktop.askedToClose, (QList<quint32>{12, 13, 16}));
    EXPECT_TRUE(processes.ended.isEmpty());
}

TEST_F(UnwatchedBrowserCloserTest, UnderSentrelOnlyItsOwnBrowsersWindowsStay)
{
    desktop.windows = {{11, 101}, {21, 107}, {22, 108}};
    lookAt(0);
    EXPECT_EQ(desktop.askedToClose, (QList<quint32>{21, 22}));
}

TEST_F(UnwatchedBrowserCloserTest, AWindowStillOpenAfterTheGraceHasItsProcessEnded)
{
    lookAt(0);
    // Asking again closer together than the interval is skipped.
    lookAt(100);
    EXPECT_EQ(desktop.askedToClose.size(), 3);
    // The Firefox window went; the others stay and are asked again.
    desktop.windows.removeIf([](const auto& window) { return window.id == 13; });
    lookAt(UnwatchedBrowserCloser::kLookEveryMs);
    EXPECT_EQ(desktop.askedToClose.mid(3), (QList<quint32>{12, 16}));
    lookAt(UnwatchedBrowserCloser::kFirmAfterMs);
    EXPECT_EQ(processes.ended, (QStringList{QStringLiteral("102 kill"), QStringLiteral("106 kill")}));
}

TEST_F(UnwatchedBrowserCloserTest, AWindowThatCameBackIsAskedPolitelyFirstAgain)
{
    lookAt(0);
    desktop.windows = {};
    lookAt(1000);
    desktop.windows = {{12, 102}};
    lookAt(UnwatchedBrowserCloser::kFirmAfterMs + 1000);
    EXPECT_TRUE(processes.ended.isEmpty());
    EXPECT_EQ(desktop.askedToClose.last(), 12u);
}

TEST_F(UnwatchedBrowserCloserTest, TheListIsReadWhenItChangesAndEachOwnerLookedUpOnce)
{
    lookAt(0);
    EXPECT_EQ(desktop.listReads, 1);
    const int firstLookups = processes.lookups;

    // Nothing changed: neither the list nor a process is read again, however often it is asked.
    for (qint64 ms = 100; ms <= 3000; ms += 100)
        lookAt(ms);
    EXPECT_EQ(desktop.listReads, 1);
    EXPECT_EQ(processes.lookups, firstLookups);

    // A new window of the child's Firefox: its owner alone is looked up, and it is asked to close
    // at once, whatever the interval.
    desktop.windows.push_back({18, 103});
    desktop.askedToClose.clear();
    lookAt(3050);
    EXPECT_EQ(desktop.listReads, 2);
    EXPECT_EQ(processes.lookups - firstLookups, 1)
        << "its owner alone: its program is no browser Sentrel starts";
    EXPECT_TRUE(desktop.askedToClose.contains(18u));
}

TEST_F(UnwatchedBrowserCloserTest, WithNoUnwatchedBrowserOpenNothingIsAskedOrEnded)
{
    desktop.windows = {{11, 101}, {14, 104}};
    for (qint64 ms = 0; ms <= 2 * UnwatchedBrowserCloser::kFirmAfterMs; ms += 250)
        lookAt(ms);
    EXPECT_TRUE(desktop.askedToClose.isEmpty());
    EXPECT_TRUE(processes.ended.isEmpty());
}

TEST_F(UnwatchedBrowserCloserTest, AWindowThatNamesItsOwnerLateIsJudgedAtTheListsNextChange)
{
    desktop.windows = {{19, 0}};
    lookAt(0);
    desktop.windows = {{19, 102}, {20, 104}};
    lookAt(1000);
    EXPECT_EQ(desktop.askedToClose, (QList<quint32>{19}));
}

} // namespace
