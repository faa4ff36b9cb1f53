// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"
#include "sentrel_process.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral("tolvane");

// Two starts in a session that has a bus, as the autostart entry and then the menu entry give them.
class OnePerSessionE2E : public testing::Test {
protected:
    void SetUp() override
    {
        // Both find the test desktop's own bus in the environment, as they would a desktop session's.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "no session bus: run this inside scripts/e2e-env";
        first.prepareDataFolder();
        first.start();
        ASSERT_TRUE(first.reachesTray());
        ASSERT_TRUE(
            desktop::waitFor([] { return desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 10000))
            << "a window of Sentrel is on the screen at start";
    }

    SentrelProcess first;
};

TEST_F(OnePerSessionE2E, ASecondStartBringsTheRunningSentrelForwardAndEnds)
{
    // A data folder never prepared: a second Sentrel that went on would make it, and ask for a code.
    SentrelProcess second;
    second.start();
    EXPECT_EQ(second.endsWithin(20000), std::optional<int>(0));
    EXPECT_FALSE(QFileInfo::exists(second.folder().path())) << "the second start went on to its data folder";

    EXPECT_TRUE(desktop::waitFor([] { return !desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 10000))
        << "the running Sentrel's window did not come forward";
    EXPECT_FALSE(desktop::windowsNamed(QStringLiteral("^Sentrel$")).isEmpty());
    // Given back as a double click on the icon gives it: no icon is left, the second made none.
    EXPECT_FALSE(desktop::hasTrayIcon(kProgram));
    EXPECT_TRUE(first.running());
}

} // namespace
