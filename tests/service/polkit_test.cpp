// SPDX-License-Identifier: GPL-3.0-or-later
// Who besides root may administer the service: the real polkitd on the test's bus, Sentrel's
// action as the package installs it, rules of the test's own, and a parent of the sudo group who
// types their password into polkit's own text agent, which sentrelctl starts on its terminal.
#include "polkit_daemon.h"
#include "service_machine.h"
#include "throwaway_account.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class PolkitTest : public ::testing::Test {
protected:
    PolkitTest() { ServiceMachine::openToEveryAccount(m_scratch.path()); }

    void SetUp() override
    {
        ASSERT_EQ(geteuid(), 0u) << "the test makes an account and runs polkitd: run it as root";
        ASSERT_FALSE(m_child.name().isEmpty());
        ASSERT_FALSE(m_parent.name().isEmpty());
    }

    // `account` asks, from its own shell and with its own groups, which accounts the service
    // manages.
    static Outcome asks(const ServiceMachine& machine, const ThrowawayAccount& account)
    {
        return machine.run(QStringLiteral("setpriv"),
                           {QStringLiteral("--reuid=%1").arg(account.uid()),
                            QStringLiteral("--regid=%1").arg(account.gid()), QStringLiteral("--init-groups"),
                            QStringLiteral("--"), QStringLiteral("dbus-send"), QStringLiteral("--system"),
                            QStringLiteral("--print-reply"), QStringLiteral("--dest=org.sentrel.Daemon1"),
                            QStringLiteral("/org/sentrel/Daemon1"),
                            QStringLiteral("org.sentrel.Admin1.ManagedAccounts")});
    }

    QTemporaryDir m_scratch;
    ThrowawayAccount m_child{m_scratch.filePath(QStringLiteral("home"))};
    // A parent who administers the machine: a member of sudo, as polkit's rules on Debian name them.
    ThrowawayAccount m_parent{m_scratch.filePath(QStringLiteral("parent")), QStringLiteral("parent"),
                              QStringLiteral("sudo")};
};

// On a bus that lets any account send to the administrators' interface, the service itself asks
// polkit: the child is refused until a rule authorises it, and then it is answered.
TEST_F(PolkitTest, AnAdministratorOtherThanRootIsAnsweredOnlyWithPolkitsAuthorisation)
{
    QByteArray open = fileBytes(SystemBus::kPackagePolicy);
    open.replace(R"(<deny send_destination="org.sentrel.Daemon1" send_interface="org.sentrel.Admin1"/>)", "");
    const QString openPolicy = m_scratch.filePath(QStringLiteral("open-policy.conf"));
    QFile policyFile(openPolicy);
    ASSERT_TRUE(policyFile.open(QIODevice::WriteOnly) && policyFile.write(open) == open.size());
    policyFile.close();
    ServiceMachine::openToEveryAccount(m_scratch.filePath(QStringLiteral("open")));
    ServiceMachine machine(m_scratch.filePath(QStringLiteral("open")), m_child, openPolicy);
    PolkitDaemon polkit(machine);
    ASSERT_TRUE(polkit.ready()) << "polkitd did not take its name";
    ASSERT_TRUE(machine.start());
    ASSERT_EQ(machine.sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);

    // polkit would let the child in with an administrator's password, which this call may not ask.
    const Outcome refused = asks(machine, m_child);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(
        refused.err.contains(QStringLiteral("InteractiveAuthorizationRequired: Only root may do this")))
        << qPrintable(refused.err);

    polkit.addRules(QStringLiteral("child"), PolkitDaemon::ruleAuthorising({m_child.name()}));
    // polkitd reads its rules again once it sees the folder change.
    Outcome answered;
    for (int tries = 0; tries < 100 && !answered.out.contains(m_child.name()); ++tries) {
        QThread::msleep(100);
        answered = asks(machine, m_child);
    }
    EXPECT_EQ(answered.exitCode, 0) << qPrintable(answered.err);
    EXPECT_TRUE(answered.out.contains(m_child.name())) << qPrintable(answered.out);
    machine.stop();
}

// With the package's bus policy, the bus itself refuses the child, whatever polkit says; a parent
// of the sudo group reaches the service, which answers on polkit's word.
TEST_F(PolkitTest, ThePackagesBusPolicyLetsOnlyRootAndTheSudoGroupReachTheAdministratorsInterface)
{
    ServiceMachine::openToEveryAccount(m_scratch.filePath(QStringLiteral("package")));
    ServiceMachine machine(m_scratch.filePath(QStringLiteral("package")), m_child);
    PolkitDaemon polkit(machine, PolkitDaemon::ruleAuthorising({m_child.name(), m_parent.name()}));
    ASSERT_TRUE(polkit.ready()) << "polkitd did not take its name";
    ASSERT_TRUE(machine.start());
    const Outcome refused = asks(machine, m_child);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Rejected send message"))) << qPrintable(refused.err);
    const Outcome answered = asks(machine, m_parent);
    EXPECT_EQ(answered.exitCode, 0) << qPrintable(answered.err);
    machine.stop();
}

// A parent of the sudo group at a terminal of their own: sentrelctl run in a terminal (script's),
// where polkit's agent asks their password. The agent's helper, which is setuid root, reaches
// polkitd on the machine's system bus whatever the environment says: the parent runs in a mount
// namespace of their own where /run/dbus is the folder of the test machine's bus.
class ParentAtATerminal {
public:
    ParentAtATerminal(const QString& machineFolder, const QString& busAddress, const ThrowawayAccount& parent,
                      const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* rootsOwn : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
            environment.remove(QString::fromLatin1(rootsOwn));
        environment.insert(QStringLiteral("HOME"), parent.home());
        environment.insert(QStringLiteral("USER"), parent.name());
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
        m_terminal.setProcessEnvironment(environment);
        m_terminal.setProcessChannelMode(QProcess::MergedChannels);
        const QString command =
            (QStringList{QStringLiteral(SENTRELCTL_BINARY)} + arguments).join(QLatin1Char(' '));
        m_terminal.start(QStringLiteral("unshare"),
                         {QStringLiteral("--mount"),
                          QStringLiteral("--propagation"),
                          QStringLiteral("private"),
                          QStringLiteral("--"),
                          QStringLiteral("sh"),
                          QStringLiteral("-c"),
                          QStringLiteral("mount --bind \"$0\" /run/dbus && exec \"$@\""),
                          machineFolder,
                          QStringLiteral("setpriv"),
                          QStringLiteral("--reuid=%1").arg(parent.uid()),
                          QStringLiteral("--regid=%1").arg(parent.gid()),
                          QStringLiteral("--init-groups"),
                          QStringLiteral("--"),
                          QStringLiteral("script"),
                          QStringLiteral("--quiet"),
                          QStringLiteral("--flush"),
                          QStringLiteral("--return"),
                          QStringLiteral("--command"),
                          command,
                          QStringLiteral("/dev/null")});
    }
    ~ParentAtATerminal()
    {
        m_terminal.kill();
        m_terminal.waitForFinished();
    }
    ParentAtATerminal(const ParentAtATerminal&) = delete;
    ParentAtATerminal& operator=(const ParentAtATerminal&) = delete;

    // Waits until the terminal asks for a password once more than it has been given one; false
    // when sentrelctl ended first, or after a minute without a question.
    bool asked()
    {
        const QDeadlineTimer patience(60000);
        while (m_shown.count("Password:") <= m_given) {
            if (m_terminal.state() == QProcess::NotRunning || patience.hasExpired())
                return false;
            m_terminal.waitForReadyRead(200);
            m_shown += m_terminal.readAll();
        }
        return true;
    }
    void type(const QByteArray& password)
    {
        ++m_given;
        m_terminal.write(password + '\n');
    }
    // Types `password` at each question until sentrelctl ends; what the terminal showed.
    Outcome answerEachQuestion(const QByteArray& password)
    {
        while (asked())
            type(password);
        return finish();
    }
    Outcome finish()
    {
        Outcome outcome;
        if (m_terminal.state() != QProcess::NotRunning && !m_terminal.waitForFinished(60000))
            return outcome;
        m_shown += m_terminal.readAll();
        outcome.exitCode = m_terminal.exitStatus() == QProcess::NormalExit ? m_terminal.exitCode() : -1;
        outcome.out = QString::fromUtf8(m_shown);
        return outcome;
    }
    // The passwords typed.
    int questions() const { return m_given; }

private:
    QProcess m_terminal;
    QByteArray m_shown;
    int m_given = 0;
};

// The machine with the package's bus policy and polkit, the child managed, and a parent of the
// sudo group with a password. polkit names the parent alone as the administrator who answers,
// whoever else the machine has in sudo.
class PolkitPasswordTest : public PolkitTest {
protected:
    static constexpr const char* kPassword = "Tulip-Ladder-42";

    void SetUp() override
    {
        PolkitTest::SetUp();
        ASSERT_TRUE(QFileInfo(QStringLiteral("/run/dbus")).isDir())
            << "the parent's terminal shows the test's bus at /run/dbus, which the machine lacks";
        QProcess password;
        password.start(QStringLiteral("chpasswd"));
        password.write(QStringLiteral("%1:%2\n").arg(m_parent.name(), QLatin1String(kPassword)).toUtf8());
        password.closeWriteChannel();
        ASSERT_TRUE(password.waitForFinished() && password.exitCode() == 0);
        ServiceMachine::openToEveryAccount(folder());
        m_machine = std::make_unique<ServiceMachine>(folder(), m_child);
        m_polkit = std::make_unique<PolkitDaemon>(
            *m_machine,
            QStringLiteral("polkit.addAdminRule(function(action, subject) {\n"
                           "    if (action.id == \"org.sentrel.manage\" && subject.user == \"%1\")\n"
                           "        return [\"unix-user:%1\"];\n"
                           "});\n")
                .arg(m_parent.name())
                .toUtf8());
        ASSERT_TRUE(m_polkit->ready()) << "polkitd did not take its name";
        ASSERT_TRUE(m_machine->start());
        ASSERT_EQ(m_machine->sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);
    }
    void TearDown() override
    {
        if (m_machine)
            m_machine->stop();
    }

    QString folder() const { return m_scratch.filePath(QStringLiteral("machine")); }
    std::unique_ptr<ParentAtATerminal> parentAtATerminal(const QStringList& arguments) const
    {
        return std::make_unique<ParentAtATerminal>(folder(), m_machine->busAddress(), m_parent, arguments);
    }
    int extraMinutesOfTheChild() const
    {
        const QString status = m_machine->sentrelctl({QStringLiteral("status"), m_child.name()}).out;
        const qsizetype at = status.indexOf(QLatin1String(" extra"));
        return at < 0 ? 0 : status.left(at).section(QLatin1Char(' '), -1).toInt();
    }

    std::unique_ptr<ServiceMachine> m_machine;
    std::unique_ptr<PolkitDaemon> m_polkit;
};

// polkit would authorise the parent once they give their password: a call that may not have it
// asked is told so at once, and one that may, with no agent to ask it, is refused with the reason.
TEST_F(PolkitPasswordTest, WithNoWayToAskThePasswordTheParentIsToldWhy)
{
    const auto asParent = [&](const QString& program, const QStringList& arguments) {
        return m_machine->run(QStringLiteral("setpriv"),
                              QStringList{QStringLiteral("--reuid=%1").arg(m_parent.uid()),
                                          QStringLiteral("--regid=%1").arg(m_parent.gid()),
                                          QStringLiteral("--init-groups"), QStringLiteral("--"), program} +
                                  arguments);
    };
    const struct {
        const char* what;
        Outcome outcome;
        const char* says;
    } cases[] = {
        {"a call that does not let polkit ask",
         asParent(QStringLiteral("dbus-send"),
                  {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                   QStringLiteral("--dest=org.sentrel.Daemon1"), QStringLiteral("/org/sentrel/Daemon1"),
                   QStringLiteral("org.sentrel.Admin1.Grant"), QStringLiteral("string:") + m_child.name(),
                   QStringLiteral("int32:15")}),
         "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired"},
        {"sentrelctl without a terminal or a desktop",
         asParent(QStringLiteral(SENTRELCTL_BINARY),
                  {QStringLiteral("grant"), m_child.name(), QStringLiteral("15")}),
         "No authentication agent could ask for the password"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.outcome.exitCode, 1) << c.what;
        EXPECT_TRUE(c.outcome.err.contains(QLatin1String(c.says)))
            << c.what << ": " << qPrintable(c.outcome.err);
    }
    EXPECT_EQ(extraMinutesOfTheChild(), 0);
}

// The parent types their password into the agent on sentrelctl's terminal; while the question
// waits, the service answers root, and once polkit has the password the call runs and its answer,
// or its refusal, reaches the parent.
TEST_F(PolkitPasswordTest, AParentOfTheSudoGroupIsAskedTheirPasswordAndAnswered)
{
    {
        const auto terminal =
            parentAtATerminal({QStringLiteral("grant"), m_child.name(), QStringLiteral("15")});
        ASSERT_TRUE(terminal->asked()) << qPrintable(terminal->finish().out);
        const Outcome meanwhile = m_machine->sentrelctl({QStringLiteral("status"), m_child.name()});
        EXPECT_EQ(meanwhile.exitCode, 0) << qPrintable(meanwhile.err);
        EXPECT_TRUE(meanwhile.out.contains(QStringLiteral("Managed: yes"))) << qPrintable(meanwhile.out);
        terminal->type(kPassword);
        const Outcome granted = terminal->finish();
        EXPECT_EQ(granted.exitCode, 0) << qPrintable(granted.out);
        EXPECT_TRUE(granted.out.contains(QStringLiteral("gets 15 min today; extra time today: 15 min.")))
            << qPrintable(granted.out);
    }
    EXPECT_EQ(extraMinutesOfTheChild(), 15);

    // Every call asks again outside an active session (auth_admin): status asks for the accounts,
    // then for each account's state.
    const struct {
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {{QStringLiteral("status")}, 0, "+ 15 extra"},
        {{QStringLiteral("grant"), QStringLiteral("nobody-here"), QStringLiteral("5")},
         1,
         "Sentrel does not manage the account \"nobody-here\"."},
    };
    for (const auto& c : cases) {
        const auto terminal = parentAtATerminal(c.arguments);
        const Outcome answered = terminal->answerEachQuestion(kPassword);
        EXPECT_GE(terminal->questions(), 1) << qPrintable(answered.out);
        EXPECT_EQ(answered.exitCode, c.exitCode) << qPrintable(answered.out);
        EXPECT_TRUE(answered.out.contains(QLatin1String(c.says))) << qPrintable(answered.out);
    }
}

// polkit's helper refuses the password, and the call waiting for it is refused, not run.
TEST_F(PolkitPasswordTest, AWrongPasswordIsRefusedAndChangesNothing)
{
    const auto terminal = parentAtATerminal({QStringLiteral("grant"), m_child.name(), QStringLiteral("15")});
    ASSERT_TRUE(terminal->asked()) << qPrintable(terminal->finish().out);
    terminal->type("not-the-password");
    const Outcome refused = terminal->finish();
    EXPECT_EQ(refused.exitCode, 1) << qPrintable(refused.out);
    EXPECT_TRUE(refused.out.contains(QStringLiteral("Only root may do this."))) << qPrintable(refused.out);
    EXPECT_EQ(extraMinutesOfTheChild(), 0);
}

} // namespace
