// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/startup_window.h"
#include "gui/sys_tray.h"
#include "gui_fixture.h"
#include "qt_printers.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using StartupWindowTest = GuiFixture;

TEST_F(StartupWindowTest, OpensTheDatabaseAndBringsUpTheMainWindowInTheTray)
{
    storeSecretCode();
    Form8 form8(services());
    form8.Form_Load();
    ASSERT_NE(form8.mainWindow(), nullptr);
    ASSERT_NE(form8.session(), nullptr);
    EXPECT_NE(form8.session()->sites(), nullptr);
    const clsSysTray* tray = named<clsSysTray>(*form8.mainWindow(), "gSysTray");
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray->isInSysTray(); }, 5000));
    EXPECT_TRUE(form8.isVisible());
    EXPECT_EQ(form8.Timer1->interval(), 5000);
    EXPECT_TRUE(form8.Timer1->isActive());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(StartupWindowTest, ClosesItselfWhenItsTimerFiresAndTheMainWindowStays)
{
    storeSecretCode();
    Form8 form8(services());
    form8.Form_Load();
    form8.Timer1->start(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form8.isVisible(); }, 5000));
    EXPECT_FALSE(form8.Timer1->isActive());
    EXPECT_NE(form8.mainWindow(), nullptr);
    EXPECT_TRUE(endedWith.empty());
}

TEST_F(StartupWindowTest, SitsInTheMiddleOfTheScreenByItsInnerSize)
{
    storeSecretCode();
    Form8 form8(services());
    form8.Form_Load();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(form8.pos(),
              QPoint((screen.width() - form8.width()) / 2, (screen.height() - form8.height()) / 2));
}

TEST_F(StartupWindowTest, AnUnreadableDatabaseIsReportedAndLeftAsItWas)
{
    const QByteArray garbage = "this is not a database, but a parent's file all the same\n";
    data.writeFile(QStringLiteral("sites.db"), garbage);
    Form8 form8(services());
    form8.Form_Load();
    EXPECT_EQ(form8.mainWindow(), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("file is not a database")));
    EXPECT_TRUE(dialogs.lastText().contains(data.folder().sitesDatabase()));
    EXPECT_TRUE(dialogs.shown()[0].title.isEmpty());
    EXPECT_EQ(data.readFile(QStringLiteral("sites.db")), garbage);
    EXPECT_TRUE(form8.Timer1->isActive());
}

// Another start of Sentrel in the session asks for the main window: before it is loaded there is
// none to give, and once it is, it leaves the notification area.
TEST_F(StartupWindowTest, AnotherStartBringsTheLoadedMainWindowForward)
{
    storeSecretCode();
    Form8 form8(services());
    form8.bringMainWindowForward();
    form8.Form_Load();
    const clsSysTray* tray = named<clsSysTray>(*form8.mainWindow(), "gSysTray");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->isInSysTray(); }, 5000));
    form8.bringMainWindowForward();
    EXPECT_TRUE(form8.mainWindow()->isVisible());
    EXPECT_FALSE(form8.mainWindow()->isMinimized());
    EXPECT_FALSE(tray->isInSysTray());
}

} // namespace
