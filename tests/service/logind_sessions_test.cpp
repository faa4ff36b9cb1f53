// SPDX-License-Identifier: GPL-3.0-or-later
// The service's reader of logind, against logind's stand-in on a bus of the test's own: it reads
// the sessions once, then follows what logind signals.
#include "logind_stand_in_process.h"
#include "platform/system/logind_own_session.h"
#include "platform/system/logind_sessions.h"
#include "system_bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString describe(const Result<QList<LoginSession>>& sessions)
{
    QStringList described;
    for (const LoginSession& session : sessions.ok() ? sessions.value() : QList<LoginSession>())
        described << session.id + (session.locked ? QStringLiteral(" locked") : QString());
    std::sort(described.begin(), described.end());
    return sessions.ok() ? described.join(QLatin1Char(',')) : sessions.error();
}

TEST(LogindSessionsTest, TheSessionsAreReadOnceThenFollowedByLogindsSignals)
{
    QTemporaryDir scratch;
    const SystemBus bus(scratch.path());
    ASSERT_FALSE(bus.address().isEmpty());
    LogindStandInProcess logind(QStringLiteral(LOGIND_STAND_IN), bus.address(),
                                {QStringLiteral("c1:1500:x11:active")});
    ASSERT_TRUE(logind.ready());
    const QDBusConnection connection =
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("logind-test"));
    LogindSessions sessions(connection);
    const auto becomes = [&](const QString& expected) {
        return QTest::qWaitFor([&] { return describe(sessions.sessions()) == expected; }, 5000);
    };
    EXPECT_EQ(describe(sessions.sessions()), QStringLiteral("c1"));

    logind.setLocked(QStringLiteral("c1"), true);
    EXPECT_TRUE(becomes(QStringLiteral("c1 locked"))) << qPrintable(describe(sessions.sessions()));
    logind.setLocked(QStringLiteral("c1"), false);
    EXPECT_TRUE(becomes(QStringLiteral("c1"))) << qPrintable(describe(sessions.sessions()));
    // Changes of properties cost no question to logind: the list was read once.
    EXPECT_EQ(logind.waitForCall("nothing", 500).count("ListSessions"), 1);

    logind.logIn(QStringLiteral("c2:1500:tty:active"));
    EXPECT_TRUE(becomes(QStringLiteral("c1,c2"))) << qPrintable(describe(sessions.sessions()));
    EXPECT_TRUE(sessions.terminate(QStringLiteral("c2")).ok());
    EXPECT_TRUE(becomes(QStringLiteral("c1"))) << qPrintable(describe(sessions.sessions()));
    QDBusConnection::disconnectFromBus(QStringLiteral("logind-test"));
}

// Sentrel's own session: the settings lock as it leaves the screen, and for no other session.
TEST(LogindOwnSessionTest, ItsSessionLockedOrSwitchedAwayIsHeardAndNoOtherOneIs)
{
    QTemporaryDir scratch;
    const SystemBus bus(scratch.path());
    ASSERT_FALSE(bus.address().isEmpty());
    LogindStandInProcess logind(QStringLiteral(LOGIND_STAND_IN), bus.address(),
                                {QStringLiteral("c1:1500:x11:active"), QStringLiteral("c2:1501:x11:active")});
    ASSERT_TRUE(logind.ready());
    qputenv("XDG_SESSION_ID", "c1");
    const QDBusConnection connection =
        QDBusConnection::connectToBus(bus.address(), QStringLiteral("own-test"));
    LogindOwnSession own(connection);
    qunsetenv("XDG_SESSION_ID");
    QSignalSpy left(&own, &LogindOwnSession::leftTheScreen);
    ASSERT_TRUE(QSignalSpy(&own, &LogindOwnSession::followed).wait(5000));
    EXPECT_EQ(own.path(), QStringLiteral("/org/freedesktop/login1/session/c1"));

    const auto heardWithin = [&](int milliseconds) {
        const qsizetype before = left.count();
        QTest::qWait(milliseconds);
        return left.count() > before;
    };
    logind.setLocked(QStringLiteral("c2"), true);
    logind.sendAway(QStringLiteral("c2"));
    EXPECT_FALSE(heardWithin(1000)) << "another session's lock was taken for this one's";
    logind.setLocked(QStringLiteral("c1"), true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.count() == 1; }, 5000)) << "the lock was not heard";
    logind.setLocked(QStringLiteral("c1"), false);
    EXPECT_FALSE(heardWithin(1000)) << "the unlocking was taken for a lock";
    logind.sendAway(QStringLiteral("c1"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.count() == 2; }, 5000)) << "the switch away was not heard";
    QDBusConnection::disconnectFromBus(QStringLiteral("own-test"));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
