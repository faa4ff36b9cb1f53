// SPDX-License-Identifier: GPL-3.0-or-later
// Who besides root may administer the service: the real polkitd on the test's bus, Sentrel's
// action as the package installs it, and a rule of the test's own that lets the child manage it.
#include "service_machine.h"
#include "throwaway_account.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

const QString kActionFile = QStringLiteral("/usr/share/polkit-1/actions/org.sentrel.manage.policy");
const QString kRulesFolder = QStringLiteral("/etc/polkit-1/rules.d");

// A file put in a system folder for the test's length: never one the machine had, always gone after.
class PlacedFile {
public:
    PlacedFile(QString path, const QByteArray& bytes)
        : m_path(std::move(path))
    {
        if (QFile::exists(m_path))
            return;
        QDir().mkpath(QFileInfo(m_path).path());
        QFile file(m_path);
        m_placed = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    ~PlacedFile()
    {
        if (m_placed)
            QFile::remove(m_path);
    }
    PlacedFile(const PlacedFile&) = delete;
    PlacedFile& operator=(const PlacedFile&) = delete;

private:
    QString m_path;
    bool m_placed = false;
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The real polkitd, on the bus of `machine`.
class Polkit {
public:
    explicit Polkit(const ServiceMachine& machine)
        : m_machine(machine)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), machine.busAddress());
        m_daemon.setProcessEnvironment(environment);
        m_daemon.setProcessChannelMode(QProcess::ForwardedChannels);
        m_daemon.start(QStringLiteral("/usr/lib/polkit-1/polkitd"), {QStringLiteral("--no-debug")});
    }
    ~Polkit()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5000))
            m_daemon.kill();
        m_daemon.waitForFinished();
    }

    bool ready() const { return m_machine.waitForName(QStringLiteral("org.freedesktop.PolicyKit1")); }

private:
    const ServiceMachine& m_machine;
    QProcess m_daemon;
};

class PolkitTest : public ::testing::Test {
protected:
    PolkitTest() { ServiceMachine::openToEveryAccount(m_scratch.path()); }

    void SetUp() override
    {
        ASSERT_EQ(geteuid(), 0u) << "the test makes an account and runs polkitd: run it as root";
        ASSERT_FALSE(m_child.name().isEmpty());
        ASSERT_FALSE(m_parent.name().isEmpty());
        ASSERT_TRUE(QFile::exists(kActionFile)) << "the action could not be put where polkit reads it";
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
    PlacedFile m_action{kActionFile, fileBytes(QStringLiteral(SENTREL_POLKIT_ACTION))};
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
    Polkit polkit(machine);
    ASSERT_TRUE(polkit.ready()) << "polkitd did not take its name";
    ASSERT_TRUE(machine.start());
    ASSERT_EQ(machine.sentrelctl({QStringLiteral("manage"), m_child.name()}).exitCode, 0);

    // polkit would let the child in with an administrator's password, which this call may not ask.
    const Outcome refused = asks(machine, m_child);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(
        refused.err.contains(QStringLiteral("InteractiveAuthorizationRequired: Only root may do this")))
        << qPrintable(refused.err);

    const PlacedFile rule(
        kRulesFolder + QStringLiteral("/49-sentrel-test-%1.rules").arg(getpid()),
        QStringLiteral("polkit.addRule(function(action, subject) {\n"
                       "    if (action.id == \"org.sentrel.manage\" && subject.user == \"%1\")\n"
                       "        return polkit.Result.YES;\n"
                       "});\n")
            .arg(m_child.name())
            .toUtf8());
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
    const PlacedFile rule(kRulesFolder + QStringLiteral("/49-sentrel-test-%1.rules").arg(getpid()),
                          QStringLiteral("polkit.addRule(function(action, subject) {\n"
                                         "    if (action.id == \"org.sentrel.manage\" &&\n"
                                         "        (subject.user == \"%1\" || subject.user == \"%2\"))\n"
                                         "        return polkit.Result.YES;\n"
                                         "});\n")
                              .arg(m_child.name(), m_parent.name())
                              .toUtf8());
    ServiceMachine::openToEveryAccount(m_scratch.filePath(QStringLiteral("package")));
    ServiceMachine machine(m_scratch.filePath(QStringLiteral("package")), m_child);
    Polkit polkit(machine);
    ASSERT_TRUE(polkit.ready()) << "polkitd did not take its name";
    ASSERT_TRUE(machine.start());
    const Outcome refused = asks(machine, m_child);
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Rejected send message"))) << qPrintable(refused.err);
    const Outcome answered = asks(machine, m_parent);
    EXPECT_EQ(answered.exitCode, 0) << qPrintable(answered.err);
    machine.stop();
}

} // namespace
