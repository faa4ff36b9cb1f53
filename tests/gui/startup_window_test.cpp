// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/startup_window.h"
#include "gui/sys_tray.h"
#include "gui_fixture.h"
#include "qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

class StartupWindowTest : public GuiFixture {
protected:
    // The main window the start-up window brought up, among the windows of the program.
    static Form1* mainWindow()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* main = qobject_cast<Form1*>(window))
                return main;
        }
        return nullptr;
    }
};

TEST_F(StartupWindowTest, OpensTheDatabaseAndBringsUpTheMainWindowInTheTray)
{
    storeSecretCode();
    // A level other than the delivered one: the main window can only have it from the database.
    data.executeSql(QStringLiteral("UPDATE parametre SET nvctr = 1"));
    Form8 form8(services());
    form8.Form_Load();
    ASSERT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(named<QAction>(*mainWindow(), "m_niv_svr")->isChecked());
    const clsSysTray* tray = named<clsSysTray>(*mainWindow(), "gSysTray");
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray->isInSysTray(); }, 5000));
    EXPECT_TRUE(form8.isVisible());
    EXPECT_EQ(named<QTimer>(form8, "Timer1")->interval(), 5000);
    EXPECT_TRUE(named<QTimer>(form8, "Timer1")->isActive());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(StartupWindowTest, ClosesItselfWhenItsTimerFiresAndTheMainWindowStays)
{
    storeSecretCode();
    Form8 form8(services());
    form8.Form_Load();
    QTimer* timer = named<QTimer>(form8, "Timer1");
    tick(timer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form8.isVisible(); }, 5000));
    EXPECT_FALSE(timer->isActive());
    EXPECT_NE(mainWindow(), nullptr);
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
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().startsWith(QStringLiteral("file is not a database")));
    EXPECT_TRUE(dialogs.lastText().contains(data.folder().sitesDatabase()));
    EXPECT_TRUE(dialogs.shown()[0].title.isEmpty());
    EXPECT_EQ(data.readFile(QStringLiteral("sites.db")), garbage);
    EXPECT_TRUE(named<QTimer>(form8, "Timer1")->isActive());
}

// Another start of Sentrel in the session asks for the main window: before it is loaded there is
// none to give, and once it is, it leaves the notification area.
TEST_F(StartupWindowTest, AnotherStartBringsTheLoadedMainWindowForward)
{
    storeSecretCode();
    Form8 form8(services());
    form8.bringMainWindowForward();
    form8.Form_Load();
    const clsSysTray* tray = named<clsSysTray>(*mainWindow(), "gSysTray");
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->isInSysTray(); }, 5000));
    form8.bringMainWindowForward();
    EXPECT_TRUE(mainWindow()->isVisible());
    EXPECT_FALSE(mainWindow()->isMinimized());
    EXPECT_FALSE(tray->isInSysTray());
}

} // namespace
