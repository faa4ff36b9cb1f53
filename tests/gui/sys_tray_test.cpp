// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/sys_tray.h"
#include "qt_printers.h"

#include <QEventLoop>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <utility>

#include <gtest/gtest.h>

namespace {

// Decides whether the desktop has a notification area, which offscreen it never has, and which kind.
class TestTray : public clsSysTray {
public:
    bool available = true;
    bool statusNotifierHost = false;

protected:
    bool notificationAreaAvailable() const override { return available; }
    bool onStatusNotifierHost() const override { return statusNotifierHost; }
};

QIcon plainIcon(Qt::GlobalColor color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QSystemTrayIcon* realIcon(clsSysTray& tray)
{
    return tray.findChild<QSystemTrayIcon*>();
}

// A window with its icon, and the events the icon raises, in the order they come.
class SysTrayTest : public testing::Test {
protected:
    SysTrayTest()
    {
        tray.setSourceWindow(&window);
        tray.ChangeIcon(plainIcon(Qt::red));
        const auto record = [this](clsSysTray& source, void (clsSysTray::*signal)(), const char* name) {
            QObject::connect(&source, signal, &source, [this, name] { events << QString::fromLatin1(name); });
        };
        record(tray, &clsSysTray::LButtonDblClk, "LButtonDblClk");
        record(tray, &clsSysTray::LButtonDown, "LButtonDown");
        record(tray, &clsSysTray::LButtonUp, "LButtonUp");
        record(tray, &clsSysTray::RButtonDblClk, "RButtonDblClk");
        record(tray, &clsSysTray::RButtonDown, "RButtonDown");
        record(tray, &clsSysTray::RButtonUp, "RButtonUp");
    }

    // Shown, then put away in the notification area.
    void putAway()
    {
        window.show();
        window.setWindowState(Qt::WindowMinimized);
        tray.MinToSysTray();
        ASSERT_FALSE(window.isVisible());
        ASSERT_TRUE(tray.isInSysTray());
    }

    void notifyMessage(int message) { tray.notify(message * clsSysTray::screenTwipsPerPixel()); }

    QWidget window;
    TestTray tray;
    QStringList events;
};

TEST_F(SysTrayTest, EachMessageRaisesItsEvent)
{
    tray.setDefaultDblClk(false);
    const struct {
        int message;
        QStringList events;
    } cases[] = {
        {512, {}},
        {513, {QStringLiteral("LButtonDown")}},
        {514, {QStringLiteral("LButtonUp")}},
        {515, {QStringLiteral("LButtonDblClk")}},
        {516, {QStringLiteral("RButtonDown")}},
        {517, {QStringLiteral("RButtonUp")}},
        {518, {QStringLiteral("RButtonDblClk")}},
        {519, {}},
    };
    for (const auto& c : cases) {
        events.clear();
        notifyMessage(c.message);
        EXPECT_EQ(events, c.events) << c.message;
    }
}

TEST_F(SysTrayTest, EachActivationOfTheIconIsTheClickItStandsFor)
{
    tray.setDefaultDblClk(false);
    const struct {
        QSystemTrayIcon::ActivationReason reason;
        QStringList events;
    } cases[] = {
        {QSystemTrayIcon::Trigger, {QStringLiteral("LButtonDown"), QStringLiteral("LButtonUp")}},
        {QSystemTrayIcon::DoubleClick, {QStringLiteral("LButtonDblClk")}},
        {QSystemTrayIcon::Context, {QStringLiteral("RButtonDown"), QStringLiteral("RButtonUp")}},
        {QSystemTrayIcon::MiddleClick, {}},
        {QSystemTrayIcon::Unknown, {}},
    };
    QSystemTrayIcon* icon = realIcon(tray);
    ASSERT_NE(icon, nullptr);
    for (const auto& c : cases) {
        events.clear();
        emit icon->activated(c.reason);
        EXPECT_EQ(events, c.events) << c.reason;
    }
}

TEST_F(SysTrayTest, ADoubleClickGivesTheWindowBackBeforeTellingTheOwner)
{
    EXPECT_TRUE(tray.DefaultDblClk());
    window.show();
    window.setWindowState(Qt::WindowMinimized | Qt::WindowMaximized);
    tray.MinToSysTray();
    ASSERT_FALSE(window.isVisible());

    QSignalSpy doubleClicks(&tray, &clsSysTray::LButtonDblClk);
    bool visibleWhenTold = false;
    Qt::WindowStates stateWhenTold;
    bool inTrayWhenTold = true;
    QObject::connect(&tray, &clsSysTray::LButtonDblClk, &tray, [&] {
        visibleWhenTold = window.isVisible();
        stateWhenTold = window.windowState();
        inTrayWhenTold = tray.isInSysTray();
    });
    tray.activate(QSystemTrayIcon::DoubleClick);

    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_TRUE(visibleWhenTold);
    EXPECT_EQ(stateWhenTold, Qt::WindowNoState);
    EXPECT_FALSE(inTrayWhenTold);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(tray.isInSysTray());
}

// A window manager may minimise the window again from hints left over from before, before it is
// ever on the screen; the owner tells that from the user's own minimising by this.
TEST_F(SysTrayTest, AWindowGivenBackIsUnseenUntilItIsOnTheScreen)
{
    EXPECT_FALSE(tray.windowGivenBackUnseen());
    putAway();
    tray.giveWindowBack();
    EXPECT_TRUE(tray.windowGivenBackUnseen());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tray.windowGivenBackUnseen(); }, 5000));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(SysTrayTest, WithoutTheDefaultADoubleClickOnlyTellsTheOwner)
{
    putAway();
    tray.setDefaultDblClk(false);
    QSignalSpy doubleClicks(&tray, &clsSysTray::LButtonDblClk);
    tray.activate(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_TRUE(tray.isInSysTray());
}

TEST_F(SysTrayTest, ClicksArrivingWhileTheOwnerIsBusySetNothingOff)
{
    putAway();
    QSystemTrayIcon* icon = realIcon(tray);
    ASSERT_NE(icon, nullptr);
    // The owner's menu runs an event loop of its own, in which the icon keeps reporting clicks.
    bool menuShown = false;
    QObject::connect(&tray, &clsSysTray::RButtonUp, &tray, [&] {
        // Once only: a click let through would otherwise open menus without end.
        if (std::exchange(menuShown, true))
            return;
        QEventLoop menu;
        QTimer::singleShot(0, &tray, [&] {
            emit icon->activated(QSystemTrayIcon::Context);
            emit icon->activated(QSystemTrayIcon::Trigger);
            emit icon->activated(QSystemTrayIcon::DoubleClick);
            notifyMessage(518);
            menu.quit();
        });
        menu.exec();
    });
    emit icon->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(events, (QStringList{QStringLiteral("RButtonDown"), QStringLiteral("RButtonUp")}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.isInSysTray());

    // Once the owner is done, clicks count again.
    events.clear();
    emit icon->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(events, (QStringList{QStringLiteral("LButtonDown"), QStringLiteral("LButtonUp")}));
}

TEST_F(SysTrayTest, ASingleClickGivesTheWindowBackOnlyWhereTheHostNeverReportsADoubleClick)
{
    const QStringList click{QStringLiteral("LButtonDown"), QStringLiteral("LButtonUp")};
    const QStringList clickAsDoubleClick = click + QStringList{QStringLiteral("LButtonDblClk")};
    const struct {
        const char* label;
        bool statusNotifierHost;
        bool defaultDblClk;
        QStringList events;
        bool givenBack;
    } cases[] = {
        {"XEmbed tray", false, true, click, false},
        {"StatusNotifierItem host", true, true, clickAsDoubleClick, true},
        {"StatusNotifierItem host, no default", true, false, clickAsDoubleClick, false},
    };
    QSystemTrayIcon* icon = realIcon(tray);
    ASSERT_NE(icon, nullptr);
    for (const auto& c : cases) {
        tray.statusNotifierHost = c.statusNotifierHost;
        tray.setDefaultDblClk(c.defaultDblClk);
        putAway();
        events.clear();
        emit icon->activated(QSystemTrayIcon::Trigger);
        EXPECT_EQ(events, c.events) << c.label;
        EXPECT_EQ(window.isVisible(), c.givenBack) << c.label;
        EXPECT_EQ(tray.isInSysTray(), !c.givenBack) << c.label;
    }
}

TEST_F(SysTrayTest, OnAStatusNotifierHostAClickWhileTheOwnerIsBusyGivesNothingBack)
{
    tray.statusNotifierHost = true;
    putAway();
    QSystemTrayIcon* icon = realIcon(tray);
    ASSERT_NE(icon, nullptr);
    // As from inside the owner's menu, still open.
    QObject::connect(&tray, &clsSysTray::RButtonUp, &tray,
                     [icon] { emit icon->activated(QSystemTrayIcon::Trigger); });
    emit icon->activated(QSystemTrayIcon::Context);
    EXPECT_EQ(events, (QStringList{QStringLiteral("RButtonDown"), QStringLiteral("RButtonUp")}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.isInSysTray());
}

TEST(SysTray, AnOwnerMayDeleteItFromAHandler)
{
    auto* tray = new clsSysTray;
    QSignalSpy rightUps(tray, &clsSysTray::RButtonUp);
    QObject::connect(tray, &clsSysTray::RButtonDown, tray, [&tray] {
        delete tray;
        tray = nullptr;
    });
    tray->activate(QSystemTrayIcon::Context);
    EXPECT_EQ(tray, nullptr);
    EXPECT_EQ(rightUps.count(), 0);
}

TEST_F(SysTrayTest, TheTipIsKeptWholeAndShownCutAndBecomesTheCaptionOfAMinimisedWindow)
{
    const QString longTip = QStringLiteral("0123456789").repeated(7);
    const struct {
        const char* label;
        Qt::WindowStates state;
        bool putAway;
        QString tip;
        QString shown;
        QString caption;
    } cases[] = {
        {"minimised", Qt::WindowMinimized, false, QStringLiteral("Sentrel"), QStringLiteral("Sentrel"),
         QStringLiteral("Sentrel")},
        {"in the tray", Qt::WindowMinimized, true, QStringLiteral("Sentrel"), QStringLiteral("Sentrel"),
         QStringLiteral("Sentrel")},
        {"long, minimised", Qt::WindowMinimized, false, longTip, longTip.left(63), longTip},
        {"normal", Qt::WindowNoState, false, QStringLiteral("Sentrel"), QStringLiteral("Sentrel"),
         QStringLiteral("Before")},
        {"maximised", Qt::WindowMaximized, false, longTip, longTip.left(63), QStringLiteral("Before")},
    };
    for (const auto& c : cases) {
        window.setWindowTitle(QStringLiteral("Before"));
        window.setWindowState(Qt::WindowNoState);
        window.show();
        window.setWindowState(c.state);
        if (c.putAway)
            tray.MinToSysTray();
        tray.ChangeToolTip(c.tip);
        EXPECT_EQ(tray.ToolTip(), c.tip) << c.label;
        EXPECT_EQ(realIcon(tray)->toolTip(), c.shown) << c.label;
        EXPECT_EQ(window.windowTitle(), c.caption) << c.label;
    }
}

TEST(SysTray, AnIconGivenBeforeItIsShownIsKeptForThen)
{
    clsSysTray tray;
    EXPECT_FALSE(tray.isInSysTray());
    const QIcon red = plainIcon(Qt::red);
    tray.ChangeIcon(red);
    tray.IconInSysTray();
    EXPECT_TRUE(tray.isInSysTray());
    EXPECT_EQ(tray.Icon().cacheKey(), red.cacheKey());
    EXPECT_EQ(realIcon(tray)->icon().cacheKey(), red.cacheKey());

    const QIcon blue = plainIcon(Qt::blue);
    tray.ChangeIcon(blue);
    EXPECT_EQ(realIcon(tray)->icon().cacheKey(), blue.cacheKey());
    tray.RemoveFromSysTray();
    EXPECT_FALSE(tray.isInSysTray());
    EXPECT_EQ(tray.Icon().cacheKey(), blue.cacheKey());
}

TEST_F(SysTrayTest, MinimisedToTheTrayTheWindowHidesOnlyWhereTheDesktopHasANotificationArea)
{
    const struct {
        bool available;
        Qt::WindowStates before;
        bool visible;
    } cases[] = {
        {true, Qt::WindowMinimized, false},
        {false, Qt::WindowMinimized, true},
        {false, Qt::WindowNoState, true},
    };
    for (const auto& c : cases) {
        tray.RemoveFromSysTray();
        window.setWindowState(Qt::WindowNoState);
        window.show();
        window.setWindowState(c.before);
        tray.available = c.available;
        tray.MinToSysTray();
        EXPECT_TRUE(tray.isInSysTray()) << c.available;
        EXPECT_EQ(window.isVisible(), c.visible) << c.available;
        // Left in the task bar, the window is there minimised for a parent to reach.
        EXPECT_TRUE(window.isMinimized()) << c.available;
    }
}

TEST_F(SysTrayTest, BindingTheWindowTwiceChangesNothing)
{
    tray.setSourceWindow(&window);
    putAway();
    QSignalSpy doubleClicks(&tray, &clsSysTray::LButtonDblClk);
    tray.activate(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(tray.SourceWindow(), &window);

    // Bound to another window, the tray gives back that one alone.
    QWidget other;
    tray.setSourceWindow(&other);
    tray.setSourceWindow(&other);
    other.show();
    other.setWindowState(Qt::WindowMinimized);
    window.hide();
    tray.MinToSysTray();
    tray.activate(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks.count(), 2);
    EXPECT_TRUE(other.isVisible());
    EXPECT_FALSE(other.isMinimized());
    EXPECT_FALSE(window.isVisible());
}

TEST(SysTray, AGoneWindowIsLetGo)
{
    clsSysTray tray;
    tray.ChangeIcon(plainIcon(Qt::red));
    QSignalSpy doubleClicks(&tray, &clsSysTray::LButtonDblClk);
    {
        QWidget window;
        tray.setSourceWindow(&window);
    }
    EXPECT_EQ(tray.SourceWindow(), nullptr);
    tray.MinToSysTray();
    tray.ChangeToolTip(QStringLiteral("Sentrel"));
    tray.activate(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(doubleClicks.count(), 1);
    EXPECT_FALSE(tray.isInSysTray());
}

} // namespace
