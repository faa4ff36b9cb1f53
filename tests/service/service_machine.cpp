// SPDX-License-Identifier: GPL-3.0-or-later
#include "service_machine.h"

#include <QDir>
#include <QFile>
#include <QThread>

ServiceMachine::ServiceMachine(const QString& folder, const ThrowawayAccount& child, const QString& busPolicy)
    : m_folder(folder)
    , m_child(child)
    , m_bus(folder, busPolicy)
{
}

ServiceMachine::~ServiceMachine()
{
    stop();
}

::testing::AssertionResult ServiceMachine::start()
{
    if (m_bus.address().isEmpty())
        return ::testing::AssertionFailure() << "the test's system bus did not start";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("STATE_DIRECTORY"), stateFolder());
    environment.insert(QStringLiteral("SENTREL_AGENT"), QStringLiteral(SENTREL_TEST_AGENT));
    environment.insert(QStringLiteral("SENTREL_BROWSER_POLICY"), browserPolicy());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    m_daemon.setProcessEnvironment(environment);
    m_daemon.setProcessChannelMode(QProcess::ForwardedChannels);
    m_daemon.start(QStringLiteral(SENTRELD_BINARY), m_confinesTheNetwork
                                                        ? QStringList()
                                                        : QStringList{QStringLiteral("--no-network-confinement")});
    if (!m_daemon.waitForStarted())
        return ::testing::AssertionFailure() << "sentreld did not start";
    if (waitForName(QStringLiteral("org.sentrel.Daemon1")))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "sentreld did not take its name on the bus";
}

bool ServiceMachine::waitForName(const QString& name) const
{
    for (int tries = 0; tries < 200; ++tries) {
        const Outcome owner =
            run(QStringLiteral("dbus-send"),
                {QStringLiteral("--system"), QStringLiteral("--print-reply"),
                 QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                 QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:") + name});
        if (owner.out.contains(QStringLiteral("boolean true")))
            return true;
        QThread::msleep(50);
    }
    return false;
}

void ServiceMachine::openToEveryAccount(const QString& folder)
{
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
}

void ServiceMachine::stop()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(10000))
        m_daemon.kill();
    m_daemon.waitForFinished();
}

void ServiceMachine::startAsChild(QProcess& process, const QString& program, const QStringList& arguments,
                                  const QProcessEnvironment& extra) const
{
    startWithGroups(m_child, QStringLiteral("--clear-groups"), process, program, arguments, extra);
}

void ServiceMachine::startAs(const ThrowawayAccount& account, QProcess& process, const QString& program,
                             const QStringList& arguments, const QProcessEnvironment& extra) const
{
    startWithGroups(account, QStringLiteral("--init-groups"), process, program, arguments, extra);
}

void ServiceMachine::startWithGroups(const ThrowawayAccount& account, const QString& groups,
                                     QProcess& process, const QString& program, const QStringList& arguments,
                                     const QProcessEnvironment& extra) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* rootsOwn : {"XDG_DATA_HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(rootsOwn));
    environment.insert(QStringLiteral("HOME"), account.home());
    environment.insert(QStringLiteral("USER"), account.name());
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    // Where this machine's service keeps the accounts it manages, as the agent looks for it.
    environment.insert(QStringLiteral("STATE_DIRECTORY"), stateFolder());
    for (const QString& key : extra.keys())
        environment.insert(key, extra.value(key));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=%1").arg(account.uid()),
                                                         QStringLiteral("--regid=%1").arg(account.gid()),
                                                         groups, QStringLiteral("--"), program} +
                                                 arguments);
}

Outcome ServiceMachine::run(const QString& program, const QStringList& arguments, bool asChild,
                            const QByteArray& input) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_bus.address());
    // sentrelctl reads the machine's link to a central server in the service's folder.
    environment.insert(QStringLiteral("STATE_DIRECTORY"), stateFolder());
    process.setProcessEnvironment(environment);
    if (asChild)
        startAsChild(process, program, arguments);
    else
        process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    Outcome result;
    if (!process.waitForFinished(30000))
        return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

Outcome ServiceMachine::sentrelctl(const QStringList& arguments, bool asChild, const QByteArray& input) const
{
    return run(QStringLiteral(SENTRELCTL_BINARY), arguments, asChild, input);
}
