// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"
#include "sentrel_process.h"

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

    void clickIcon(const QStringList& clicks)
    {
        const QString icon = desktop::trayIconOf(kProgram);
        desktop::run(QStringLiteral("xdotool"),
                     QStringList{QStringLiteral("mousemove"), QStringLiteral("--window"), icon,
                                 QStringLiteral("8"), QStringLiteral("8")} +
                         clicks);
    }

    // Clicks again when the desktop missed a click, as a person would; three tries at most. Each
    // try waits long enough for a loaded machine: a click taken for missed while its menu is still
    // coming opens a second menu, which the keys meant for the first then miss.
    bool clickIconUntil(const QStringList& clicks, const std::function<bool()>& happened)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            clickIcon(clicks);
            if (desktop::waitFor(happened, 10000))
                return true;
        }
        return false;
    }

    // From the tray menu: the last items are "Sentrel help", "Contact us", "Quit or Setting".
    QString openTheLock()
    {
        if (!clickIconUntil({QStringLiteral("click"), QStringLiteral("3")},
                            [] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }))
            return {};
        desktop::pressKeys(
            {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Return")});
        QStringList dialog;
        desktop::waitFor(
            [&] { return !(dialog = desktop::windowsNamed(QStringLiteral("^Quit - Setting$"))).isEmpty(); },
            5000);
        if (!dialog.isEmpty())
            desktop::run(QStringLiteral("xdotool"),
                         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), dialog.first()});
        return dialog.value(0);
    }

    void typeCodeAndPress(const QString& code, int tabsToButton)
    {
        desktop::run(QStringLiteral("xdotool"),
                     {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), code});
        QStringList keys;
        for (int i = 0; i < tabsToButton; ++i)
            keys << QStringLiteral("Tab");
        desktop::pressKeys(keys << QStringLiteral("space"));
    }

    SentrelProcess sentrel;
};

TEST_F(TrayE2E, ARightClickOnTheIconOpensTheMenu)
{
    EXPECT_TRUE(clickIconUntil({QStringLiteral("click"), QStringLiteral("3")},
                               [] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }));
    desktop::pressKeys({QStringLiteral("Escape")});
    EXPECT_TRUE(desktop::waitFor([] { return desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 5000));
}

TEST_F(TrayE2E, QuitWithAWrongCodeKeepsSentrelAndWithTheRightOneEndsIt)
{
    ASSERT_FALSE(openTheLock().isEmpty()) << "the secret-code dialog did not open from the menu";
    typeCodeAndPress(QStringLiteral("wrong"), 2);
    EXPECT_TRUE(desktop::waitFor(
        [] { return desktop::windowsNamed(QStringLiteral("^Quit - Setting$")).isEmpty(); }, 5000));
    QThread::msleep(500);
    EXPECT_TRUE(sentrel.running());
    EXPECT_TRUE(desktop::hasTrayIcon(kProgram));

    // The code typed in lower case is the right one.
    ASSERT_FALSE(openTheLock().isEmpty());
    typeCodeAndPress(QStringLiteral("maison42"), 2);
    EXPECT_TRUE(desktop::waitFor([&] { return !sentrel.running(); }, 10000)) << "Sentrel did not end";
    EXPECT_FALSE(desktop::hasTrayIcon(kProgram));
}

TEST_F(TrayE2E, ADoubleClickBringsTheWindowBackAndItsCloseButtonPutsItAway)
{
    QStringList shown;
    ASSERT_TRUE(clickIconUntil(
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
    clickIcon({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_FALSE(
        desktop::waitFor([] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 2000));
    EXPECT_TRUE(desktop::hasTrayIcon(kProgram));
}

} // namespace
