// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop.h"
#include "sentrel_process.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral("tolvane");
const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// The panel's side of the protocol, as much of it as an item needs to show itself: a host is there,
// and the items that register are remembered, newest last.
class StatusNotifierWatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)

public:
    QStringList RegisteredStatusNotifierItems() const { return m_items; }
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }

public slots:
    void RegisterStatusNotifierItem(const QString& service)
    {
        m_items << service;
        emit StatusNotifierItemRegistered(service);
    }
    void RegisterStatusNotifierHost(const QString&) { emit StatusNotifierHostRegistered(); }

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QStringList m_items;
};

// Sentrel on a desktop whose panel speaks StatusNotifierItem over D-Bus. The X notification area
// of the test desktop is still there: Qt is to leave it for the watcher.
class StatusNotifierE2E : public testing::Test {
protected:
    void SetUp() override
    {
        // The test desktop's own bus, which Sentrel finds in its environment as it would a
        // desktop session's.
        QDBusConnection connection = QDBusConnection::sessionBus();
        ASSERT_TRUE(connection.isConnected()) << "no session bus: run this inside scripts/e2e-env";
        ASSERT_TRUE(connection.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                              QDBusConnection::ExportAllSlots |
                                                  QDBusConnection::ExportAllSignals |
                                                  QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(connection.registerService(kWatcherService));

        sentrel.prepareDataFolder();
        sentrel.start();
        // The waits below run this thread's event loop, where the watcher answers.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !watcher.RegisteredStatusNotifierItems().isEmpty(); }, 20000))
            << "Sentrel's icon did not register with the watcher";
        EXPECT_FALSE(desktop::hasTrayIcon(kProgram)) << "the icon went to the X notification area as well";
        ASSERT_TRUE(
            QTest::qWaitFor([] { return desktop::visibleWindowsOfProgram(kProgram).isEmpty(); }, 10000))
            << "a window of Sentrel is on the screen at start";
    }

    // What the panel does on a click on the icon.
    bool activateNewestItem()
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            watcher.RegisteredStatusNotifierItems().constLast(), QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Activate"));
        call << 0 << 0;
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::BlockWithGui, 10000);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    static bool windowShown(QStringList& shown)
    {
        return QTest::qWaitFor(
            [&] { return !(shown = desktop::visibleWindowsOfProgram(kProgram)).isEmpty(); }, 5000);
    }

    StatusNotifierWatcher watcher;
    SentrelProcess sentrel;
};

TEST_F(StatusNotifierE2E, AClickOnTheItemGivesTheWindowBackEachTime)
{
    ASSERT_TRUE(activateNewestItem());
    QStringList shown;
    ASSERT_TRUE(windowShown(shown)) << "the window did not come back from the notification area";
    EXPECT_FALSE(desktop::windowsNamed(QStringLiteral("^Sentrel$")).isEmpty());

    // Minimised, the window goes back into the notification area and is reached again through the
    // icon shown anew. The window manager minimises it whatever window has the keyboard.
    const qsizetype registrations = watcher.RegisteredStatusNotifierItems().size();
    desktop::run(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), shown.first()});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return watcher.RegisteredStatusNotifierItems().size() > registrations &&
                   desktop::visibleWindowsOfProgram(kProgram).isEmpty();
        },
        10000))
        << "the window did not go back into the notification area; items registered: "
        << watcher.RegisteredStatusNotifierItems().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(activateNewestItem());
    EXPECT_TRUE(windowShown(shown)) << "the window did not come back a second time";
    EXPECT_TRUE(sentrel.running());
}

} // namespace

int main(int argc, char* argv[])
{
    // The watcher is called on this thread: it needs an application to deliver the calls.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "status_notifier_e2e_test.moc"
