// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"
#include "sentrel_process.h"
#include "tray_menu.h"

#include <QThread>

#include <functional>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral("tolvane");

class TrayE2E : public testing::Test {
protected:
    void SetUp() override
    {
        sentrel.prepareDataFolder();
        sentrel.start();
        ASSERT_TRUE(sentrel.reachesTray());
        ASSERT_TRUE(
            desktop::waitFor([] { return desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 10000))
            << "a window of Sentrel is on the screen at start";
    }

    SentrelProcess sentrel;
};

TEST_F(TrayE2E, ARightClickOnTheIconOpensTheMenu)
{
    EXPECT_TRUE(tray::clickIconUntil(kProgram, {QStringLiteral("click"), QStringLiteral("3")},
                                     [] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }));
    desktop::pressKeys({QStringLiteral("Escape")});
    EXPECT_TRUE(desktop::waitFor([] { return desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 5000));
}

TEST_F(TrayE2E, QuitWithAWrongCodeKeepsSentrelAndWithTheRightOneEndsIt)
{
    ASSERT_FALSE(tray::openTheLock(kProgram).isEmpty())
        << "the secret-code dialog did not open from the menu";
    tray::typeCodeAndPress(QStringLiteral("wrong"), 2);
    EXPECT_TRUE(desktop::waitFor(
        [] { return desktop::windowsNamed(QStringLiteral("^Quit - Setting$")).isEmpty(); }, 5000));
    QThread::msleep(500);
    EXPECT_TRUE(sentrel.running());
    EXPECT_TRUE(desktop::hasTrayIcon(kProgram));

    // The code typed in lower case is the right one.
    ASSERT_FALSE(tray::openTheLock(kProgram).isEmpty());
    tray::typeCodeAndPress(QStringLiteral("maison42"), 2);
    EXPECT_TRUE(desktop::waitFor([&] { return !sentrel.running(); }, 10000)) << "Sentrel did not end";
    EXPECT_FALSE(desktop::hasTrayIcon(kProgram));
}

TEST_F(TrayE2E, ADoubleClickBringsTheWindowBackAndItsCloseButtonPutsItAway)
{
    QStringList shown;
    ASSERT_TRUE(tray::clickIconUntil(
        kProgram,
        {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1")},
        [&] { return !(shown = desktop::visibleWindowsOfProgram(kProgram)).isEmpty(); }));
    EXPECT_FALSE(desktop::hasTrayIcon(kProgram));
    EXPECT_FALSE(desktop::windowsNamed(QStringLiteral("^Sentrel$")).isEmpty());

    desktop::run(QStringLiteral("xdotool"),
                 {QStringLiteral("windowactivate"), QStringLiteral("--sync"), shown.first()});
    desktop::pressKeys({QStringLiteral("alt+F4")});
    EXPECT_TRUE(desktop::waitFor([] { return desktop::hasTrayIcon(kProgram); }, 5000));
    EXPECT_TRUE(desktop::visibleWindowsOfProgram(kProgram).isEmpty());
    EXPECT_TRUE(sentrel.running());
}

// Only a panel that never reports a double click lets one click give the window back.
TEST_F(TrayE2E, ASingleClickLeavesTheWindowInTheTray)
{
    tray::clickIcon(kProgram, {QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_FALSE(
        desktop::waitFor([] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 2000));
    EXPECT_TRUE(desktop::hasTrayIcon(kProgram));
}

} // namespace
