// SPDX-License-Identifier: GPL-3.0-or-later
// The real sentreld confining a throw-away child's network, in a network and mount namespace this
// test makes for itself: a web server and a name server of the test's own on its one address, the
// namespace's resolv.conf naming that server.
#include "console/bus_parents_service.h"
#include "dns_test_upstream.h"
#include "private_network.h"
#include "service/net/browser_cgroup.h"
#include "service_machine.h"
#include "throwaway_account.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>

#include <gtest/gtest.h>

namespace {

const QHostAddress kServer(kTestServer);

class ConfinedServiceTest : public testing::Test {
protected:
    ConfinedServiceTest()
    {
        for (const QString& folder : {m_scratch.path(), m_scratch.filePath(QStringLiteral("machine"))})
            ServiceMachine::openToEveryAccount(folder);
        m_machine = std::make_unique<ServiceMachine>(m_scratch.filePath(QStringLiteral("machine")), m_child);
        m_machine->confineTheNetwork();
        for (const char* name : {"plain.example", "listed.example", "school.example"})
            m_names.addAddress(name, kServer, 300);
    }

    void SetUp() override
    {
        ASSERT_FALSE(m_child.name().isEmpty()) << "useradd could not make the child's account";
        ASSERT_TRUE(m_web.listen(kServer)) << m_web.errorString().toStdString();
        ASSERT_TRUE(m_machine->start());
    }

    // The cgroups the service made are the machine's hierarchy's: they go with the test.
    void TearDown() override
    {
        m_machine->stop();
        BrowserCgroups::remove(m_child.uid());
        if (!m_sliceWasThere)
            QDir().rmdir(QStringLiteral("/sys/fs/cgroup/sentrel.slice"));
    }

    // What a program prints and how it ends, while this test's own servers go on answering.
    Outcome runServing(const QString& program, const QStringList& arguments, bool asChild)
    {
        QProcess process;
        if (asChild)
            m_machine->startAsChild(process, program, arguments);
        else
            process.start(program, arguments);
        Outcome outcome;
        if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000))
            return outcome;
        outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        outcome.out = QString::fromUtf8(process.readAllStandardOutput());
        outcome.err = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }
    bool reachesTheWeb(bool asChild)
    {
        return runServing(QStringLiteral("bash"),
                          {QStringLiteral("-c"),
                           QStringLiteral("exec 3<>/dev/tcp/%1/%2").arg(kTestServer).arg(m_web.serverPort())},
                          asChild)
                   .exitCode == 0;
    }
    // The address the name has for the child, or for root; empty when it has none.
    QString addressOf(const QString& name, bool asChild)
    {
        return runServing(QStringLiteral("getent"), {QStringLiteral("hosts"), name}, asChild)
            .out.section(QLatin1Char(' '), 0, 0);
    }
    Outcome sentrelctl(const QStringList& arguments) { return m_machine->sentrelctl(arguments); }

    QTemporaryDir m_scratch;
    ThrowawayAccount m_child{m_scratch.filePath(QStringLiteral("home"))};
    std::unique_ptr<ServiceMachine> m_machine;
    QTcpServer m_web;
    DnsTestUpstream m_names{kServer, 53};
    const bool m_sliceWasThere = QDir(QStringLiteral("/sys/fs/cgroup/sentrel.slice")).exists();
};

TEST_F(ConfinedServiceTest, AManagedChildsProgramsReachOnlyWhatTheServiceLetsThroughUntilItIsGivenBack)
{
    ASSERT_TRUE(reachesTheWeb(true)) << "the child reaches the web before it is managed";
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    EXPECT_FALSE(reachesTheWeb(true));
    EXPECT_TRUE(reachesTheWeb(false)) << "root's programs are not the child's";
    EXPECT_TRUE(sentrelctl({QStringLiteral("net"), QStringLiteral("status"), m_child.name()})
                    .out.contains(QStringLiteral("is its browser's alone")));

    // Its names go through the service's resolver, which asks the machine's name server.
    EXPECT_EQ(addressOf(QStringLiteral("plain.example"), true), kTestServer);
    BusParentsService console(
        QDBusConnection::connectToBus(m_machine->busAddress(), QStringLiteral("console")));
    std::optional<Status> listed;
    console.changeRules(m_child.name(),
                        rule_change::AddAddress{AddressList::Black, QStringLiteral("listed.example")},
                        [&](const Status& done) { listed = done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed.has_value(); }, 20000));
    ASSERT_TRUE(listed->ok()) << listed->error().toStdString();
    EXPECT_EQ(addressOf(QStringLiteral("listed.example"), true), QString())
        << "a listed domain has no address";
    EXPECT_EQ(addressOf(QStringLiteral("listed.example"), false), kTestServer) << "root's names are its own";

    // An allowed destination is reached once its name was answered.
    ASSERT_EQ(sentrelctl({QStringLiteral("net"), QStringLiteral("allow"), m_child.name(),
                          QStringLiteral("school.example")})
                  .exitCode,
              0);
    EXPECT_EQ(addressOf(QStringLiteral("school.example"), true), kTestServer);
    EXPECT_TRUE(reachesTheWeb(true));
    ASSERT_EQ(sentrelctl({QStringLiteral("net"), QStringLiteral("deny"), m_child.name(),
                          QStringLiteral("school.example")})
                  .exitCode,
              0);
    EXPECT_FALSE(reachesTheWeb(true)) << "a destination taken back is not reached any more";

    // Given back, the account has its network again.
    ASSERT_EQ(sentrelctl({QStringLiteral("unmanage"), m_child.name()}).exitCode, 0);
    EXPECT_TRUE(reachesTheWeb(true));
    QDBusConnection::disconnectFromBus(QStringLiteral("console"));
}

TEST_F(ConfinedServiceTest, TheRulesStayWhileTheServiceIsAwayAndRestarted)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    m_machine->stop();
    EXPECT_FALSE(reachesTheWeb(true)) << "the service away, the account's network stays confined";
    EXPECT_EQ(addressOf(QStringLiteral("plain.example"), true), QString());
    ASSERT_TRUE(m_machine->start());
    EXPECT_FALSE(reachesTheWeb(true));
    EXPECT_EQ(addressOf(QStringLiteral("plain.example"), true), kTestServer);
    ASSERT_EQ(sentrelctl({QStringLiteral("unmanage"), m_child.name()}).exitCode, 0);
}

TEST_F(ConfinedServiceTest, APlacementSentrelDidNotAskForOrOfAProcessNotItsOwnIsRefused)
{
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    // The child's own program, speaking as Sentrel, for a process of its own.
    QProcess other;
    m_machine->startAsChild(other, QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(other.waitForStarted());
    const QString pid = QString::number(other.processId());
    const Outcome forged =
        runServing(QStringLiteral("dbus-send"),
                   {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                    QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
                    QStringLiteral("org.sentrel.Agent1.PlaceBrowser"), QStringLiteral("int64:") + pid},
                   true);
    EXPECT_NE(forged.exitCode, 0);
    EXPECT_TRUE(forged.err.contains(QStringLiteral("Only Sentrel"))) << forged.err.toStdString();
    // Sentrel itself, for a process it did not start.
    const Outcome notItsOwn =
        runServing(QStringLiteral(SENTREL_TEST_AGENT), {QStringLiteral("place"), pid}, true);
    EXPECT_NE(notItsOwn.exitCode, 0);
    EXPECT_TRUE(notItsOwn.out.contains(QStringLiteral("was not started by Sentrel")))
        << notItsOwn.out.toStdString();
    other.kill();
    other.waitForFinished();
    ASSERT_EQ(sentrelctl({QStringLiteral("unmanage"), m_child.name()}).exitCode, 0);
}

// Sets what /etc/resolv.conf holds, the namespace's own file, while it lives; then puts back what it held.
class NameServersOfTheMachine {
public:
    explicit NameServersOfTheMachine(const QByteArray& text)
        : m_before(read())
    {
        write(text);
    }
    ~NameServersOfTheMachine() { write(m_before); }

private:
    static QByteArray read()
    {
        QFile conf(QStringLiteral("/etc/resolv.conf"));
        return conf.open(QIODevice::ReadOnly) ? conf.readAll() : QByteArray();
    }
    static void write(const QByteArray& text)
    {
        QFile conf(QStringLiteral("/etc/resolv.conf"));
        if (conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
            conf.write(text);
    }
    QByteArray m_before;
};

// A laptop that joins another network has its resolv.conf written again: the child's names are
// asked of the new name servers from then on.
TEST_F(ConfinedServiceTest, TheChildsNamesFollowTheMachinesNameServersWhenTheyChange)
{
    DnsTestUpstream other(QHostAddress(QStringLiteral("127.0.0.2")), 53);
    other.addAddress("moved.example", kServer, 300);
    ASSERT_EQ(sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    ASSERT_EQ(addressOf(QStringLiteral("plain.example"), true), kTestServer);
    const NameServersOfTheMachine moved("nameserver 127.0.0.2\n");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return addressOf(QStringLiteral("moved.example"), true) == kTestServer; }, 10000))
        << "the resolver still asks the name server of before";
    ASSERT_EQ(sentrelctl({QStringLiteral("unmanage"), m_child.name()}).exitCode, 0);
}

// The namespace's own resolv.conf, naming the test's name server.
QString useTheTestsNameServer(const QString& folder)
{
    const QString file = folder + QStringLiteral("/resolv.conf");
    QFile conf(file);
    if (!conf.open(QIODevice::WriteOnly) ||
        conf.write(QStringLiteral("nameserver %1\n").arg(kTestServer).toLatin1()) < 0)
        return QStringLiteral("cannot write %1").arg(file);
    conf.close();
    if (mount(QFile::encodeName(file).constData(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0)
        return QStringLiteral("cannot put %1 over /etc/resolv.conf").arg(file);
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything else: a process with threads cannot enter a mount namespace of its own.
    if (const QString failed = enterPrivateNetwork(); !failed.isEmpty()) {
        fprintf(stderr, "cannot make the test's own network: %s\n", qPrintable(failed));
        return 1;
    }
    QTemporaryDir conf;
    if (const QString failed = useTheTestsNameServer(conf.path()); !failed.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(failed));
        return 1;
    }
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
