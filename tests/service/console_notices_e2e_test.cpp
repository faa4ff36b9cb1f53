// SPDX-License-Identifier: GPL-3.0-or-later
// A child's request for time reaches the parent's desktop: the real sentreld on a bus of the
// test's own, the console's client of it, and a real notification server (dunst) on the test
// desktop's session bus, whose menu picks the parent's answer.
#include "console/bus_parents_service.h"
#include "console/desktop_notifier.h"
#include "console/request_notices.h"
#include "core_application.h"
#include "sentreld_fixture.h"

#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <QTest>

namespace {

// dunst, shown every notice through a script that writes down its summary and body as it came,
// and given as its menu program one that picks the line of the label written beforehand. With
// `readsMarkup` it reads a body as markup, and says so.
class NotificationServer {
public:
    explicit NotificationServer(const QString& folder, bool readsMarkup = false)
        : m_folder(folder)
    {
        write(QStringLiteral("log.sh"), "#!/bin/sh\nprintf '%s|%s\\n' \"$2\" \"$3\" >> \"$0.txt\"\n", true);
        write(QStringLiteral("menu.sh"),
              "#!/bin/sh\ngrep -m1 -F -- \"$(cat \"$0.choice\")\" | tee -a \"$0.txt\"\n", true);
        write(QStringLiteral("dunstrc"),
              QStringLiteral("[global]\n    dmenu = %1\n    browser = /bin/true\n    markup = %3\n"
                             "[every_notice]\n    summary = \"*\"\n"
                             "    script = %2\n")
                  .arg(path(QStringLiteral("menu.sh")), path(QStringLiteral("log.sh")),
                       readsMarkup ? QStringLiteral("full") : QStringLiteral("no"))
                  .toUtf8(),
              false);
        m_dunst.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_dunst.start(QStringLiteral("dunst"), {QStringLiteral("-config"), path(QStringLiteral("dunstrc"))});
    }
    ~NotificationServer()
    {
        m_dunst.terminate();
        if (!m_dunst.waitForFinished(5000))
            m_dunst.kill();
        m_dunst.waitForFinished();
    }

    bool ready() const
    {
        return QTest::qWaitFor(
            [] {
                return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                    QStringLiteral("org.freedesktop.Notifications"));
            },
            10000);
    }
    // Each notice shown so far, as "summary|body".
    QStringList notices() const
    {
        QFile log(path(QStringLiteral("log.sh.txt")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    bool waitForNotice(qsizetype count) const
    {
        return QTest::qWaitFor([&] { return notices().size() >= count; }, 10000);
    }
    // The parent opens the notice's menu and picks the choice labelled `label`; the test's own
    // events run meanwhile, as the console's would. The menu answers later: the notice must stay
    // up until then.
    bool choose(const QString& label)
    {
        write(QStringLiteral("menu.sh.choice"), label.toUtf8(), false);
        return dunstctl({QStringLiteral("context")});
    }
    bool closeAll() { return dunstctl({QStringLiteral("close-all")}); }
    // How many lines the menu gave back so far, the parent's picks.
    qsizetype picks() const
    {
        QFile log(path(QStringLiteral("menu.sh.txt")));
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : 0;
    }

private:
    QString path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }
    void write(const QString& name, const QByteArray& text, bool runnable) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        if (runnable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }
    static bool dunstctl(const QStringList& arguments)
    {
        QProcess control;
        control.start(QStringLiteral("dunstctl"), arguments);
        return QTest::qWaitFor([&] { return control.state() == QProcess::NotRunning; }, 10000) &&
               control.exitCode() == 0;
    }

    QString m_folder;
    QProcess m_dunst;
};

class ConsoleNoticesE2E : public SentreldTest {
protected:
    void SetUp() override
    {
        SentreldTest::SetUp();
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under scripts/e2e-env";
        ensureCoreApplication();
        ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
        ASSERT_TRUE(m_server.ready()) << "dunst did not take the notifications' name";
    }
    void TearDown() override
    {
        SentreldTest::TearDown();
        QDBusConnection::disconnectFromBus(QStringLiteral("console"));
    }

    Outcome childAsks(const char* minutes, const QString& reason)
    {
        return run(QStringLiteral(SENTREL_TEST_AGENT),
                   {QStringLiteral("ask"), QString::fromLatin1(minutes), reason}, true);
    }

    NotificationServer m_server{m_scratch.path()};
};

TEST_F(ConsoleNoticesE2E, TheParentAnswersTheChildsRequestFromTheNoticeAndLearnsWhenItFails)
{
    BusParentsService service(QDBusConnection::connectToBus(busAddress(), QStringLiteral("console")));
    DesktopNotifier notifier(QDBusConnection::sessionBus(), QStringLiteral("Sentrel for parents"));
    QStringList unshown;
    QObject::connect(&notifier, &DesktopNotifier::unshown, &notifier,
                     [&](const QString& why) { unshown << why; });
    const RequestNotices notices(service, notifier);
    // The console's client subscribes to the signal through the bus, which takes a round trip.
    QTest::qWait(300);

    ASSERT_EQ(childAsks("30", QStringLiteral("homework <b>is</b> long")).out.trimmed(),
              QStringLiteral("asked"));
    ASSERT_TRUE(m_server.waitForNotice(1)) << qPrintable(unshown.join(QLatin1Char('\n')));
    EXPECT_EQ(m_server.notices().value(0), QStringLiteral("%1 asks for more time|%1 asks for 30 minutes more "
                                                          "today: \"homework <b>is</b> long\"")
                                               .arg(m_child.name()));
    ASSERT_TRUE(m_server.choose(QStringLiteral("Grant 15 minutes")));
    ASSERT_TRUE(m_server.waitForNotice(2));
    EXPECT_EQ(m_server.notices().value(1),
              QStringLiteral("%1 has 15 minutes more today|Extra time today: 15 min").arg(m_child.name()));
    EXPECT_TRUE(sentrelctl({QStringLiteral("requests"), m_child.name()})
                    .out.contains(QStringLiteral("30 min  granted")));
    // dunst leaves the notice up after the pick: picked again, it gives nothing more.
    ASSERT_TRUE(m_server.choose(QStringLiteral("Grant 15 minutes")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.picks() == 2; }, 10000));
    QTest::qWait(1000);
    EXPECT_EQ(m_server.notices().size(), 2) << qPrintable(m_server.notices().join(QLatin1Char('\n')));
    EXPECT_TRUE(
        sentrelctl({QStringLiteral("status"), m_child.name()}).out.contains(QStringLiteral(" + 15 extra")));
    ASSERT_TRUE(m_server.closeAll());

    // The service goes between the request and the parent's answer: the refusal is not lost.
    ASSERT_EQ(childAsks("15", QStringLiteral("one more game")).out.trimmed(), QStringLiteral("asked"));
    ASSERT_TRUE(m_server.waitForNotice(3));
    stopDaemon();
    ASSERT_TRUE(m_server.choose(QStringLiteral("Refuse")));
    ASSERT_TRUE(m_server.waitForNotice(4));
    EXPECT_EQ(m_server.notices().value(3),
              QStringLiteral("Sentrel could not answer %1|The Sentrel service does not run on this computer: "
                             "start it with \"sudo systemctl start sentreld\".")
                  .arg(m_child.name()));
    EXPECT_TRUE(unshown.isEmpty()) << qPrintable(unshown.join(QLatin1Char('\n')));
}

} // namespace

// A desktop without a notification server: the notice is said to be unshown, for the console to
// bring its window up instead.
TEST(DesktopNotifierE2E, ANoticeNoServerTakesIsSaidUnshown)
{
    ensureCoreApplication();
    const QTemporaryDir scratch;
    ServiceMachine::openToEveryAccount(scratch.path());
    const SystemBus bus(scratch.path());
    ASSERT_FALSE(bus.address().isEmpty());
    QStringList unshown;
    {
        DesktopNotifier notifier(QDBusConnection::connectToBus(bus.address(), QStringLiteral("empty")),
                                 QStringLiteral("Sentrel for parents"));
        QObject::connect(&notifier, &DesktopNotifier::unshown, &notifier,
                         [&](const QString& why) { unshown << why; });
        notifier.show(RequestNotices::requestNotice(QStringLiteral("anna"), 30, QStringLiteral("film")),
                      [](const QString&) {});
        EXPECT_TRUE(QTest::qWaitFor([&] { return !unshown.isEmpty(); }, 10000));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("empty"));
    EXPECT_TRUE(unshown.value(0).contains(QStringLiteral("org.freedesktop.Notifications")))
        << qPrintable(unshown.join(QLatin1Char('\n')));
}

// Where the server reads markup, the child's reason still reads as the child typed it.
TEST(DesktopNotifierE2E, AReasonReadsAsTypedWhereTheServerReadsMarkup)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under scripts/e2e-env";
    ensureCoreApplication();
    const QTemporaryDir scratch;
    const NotificationServer server(scratch.path(), true);
    ASSERT_TRUE(server.ready());
    DesktopNotifier notifier(QDBusConnection::sessionBus(), QStringLiteral("Sentrel for parents"));
    notifier.show(
        Notice{QStringLiteral("anna asks for more time"), QStringLiteral("<b>film</b> & popcorn"), {}},
        [](const QString&) {});
    ASSERT_TRUE(server.waitForNotice(1));
    EXPECT_EQ(server.notices().value(0),
              QStringLiteral("anna asks for more time|&lt;b&gt;film&lt;/b&gt; &amp; popcorn"));
}
