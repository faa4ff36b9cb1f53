// SPDX-License-Identifier: GPL-3.0-or-later
// Measures, from outside, what the real sentreld costs while it waits: its processor time over a
// stretch of idle ticks and its resident size, with three managed accounts each in front of a
// screen, as logind's stand-in says, and each account's agent running (telling the service every
// 4 s, on its own connection, that it runs), with the plan open all day so that every tick does
// all its work, beside the goals. Run it as root on a release build:
//   build/perf/bench/sentreld_idle [SECONDS]
// SECONDS (default 60) is the stretch measured, after ten seconds to settle. The accounts are the
// machine's daemon, bin and sys, managed in a scratch state folder that goes with the run; the
// machine's own /var/lib/sentrel is never touched. The service confines the three accounts'
// network, with a resolver each, in a network and mount namespace the run makes for itself, so
// that the machine's firewall is never touched either.

#include "logind_stand_in_process.h"
#include "planning/plan_file.h"
#include "private_network.h"
#include "system_bus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kCpuGoalPercent = 0.05;
constexpr double kMemoryGoalMiB = 20;
const char* const kAccounts[] = {"daemon", "bin", "sys"};

// The time all threads of the process have run, in nanoseconds, as the scheduler counts it. The
// user and system times of /proc/PID/stat come in whole clock ticks shared out by sampling, and
// over two minutes of a process that wakes for a few microseconds at a time their sum strayed by
// half the goal from one run of the same program to the next.
long long runNanoseconds(qint64 pid)
{
    long long total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile schedstat(tasks + QLatin1Char('/') + task + QStringLiteral("/schedstat"));
        if (schedstat.open(QIODevice::ReadOnly))
            total += schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

const char* verdict(bool met)
{
    return met ? "goal met" : "GOAL MISSED";
}

} // namespace

int main(int argc, char* argv[])
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (geteuid() != 0 || seconds <= 0) {
        std::fprintf(stderr, "usage, as root: sentreld_idle [SECONDS]\n");
        return 2;
    }
    // Before any thread starts.
    if (const QString failed = enterPrivateNetwork(); !failed.isEmpty()) {
        std::fprintf(stderr, "cannot make the run's own network: %s\n", qPrintable(failed));
        return 1;
    }
    QCoreApplication app(argc, argv);
    const QString slice = QStringLiteral("/sys/fs/cgroup/sentrel.slice");
    const bool sliceWasThere = QDir(slice).exists();
    QTemporaryDir scratch;
    QFile::setPermissions(scratch.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
    const SystemBus bus(scratch.path());
    QStringList sessions;
    for (const char* name : kAccounts) {
        if (const passwd* account = getpwnam(name))
            sessions << QStringLiteral("s%1:%1:x11:active").arg(account->pw_uid);
    }
    LogindStandInProcess logind(QStringLiteral(LOGIND_STAND_IN), bus.address(), sessions);
    if (bus.address().isEmpty() || !logind.ready()) {
        std::fprintf(stderr, "the scratch system bus or the logind stand-in did not start\n");
        return 1;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address());
    environment.insert(QStringLiteral("STATE_DIRECTORY"), scratch.filePath(QStringLiteral("state")));
    environment.insert(QStringLiteral("SENTREL_AGENT"), QStringLiteral(AGENT_STAND_IN));
    QProcess daemon;
    daemon.setProcessEnvironment(environment);
    daemon.setProcessChannelMode(QProcess::ForwardedChannels);
    daemon.start(QStringLiteral(SENTRELD_BINARY), {});
    QThread::sleep(2);
    for (const char* name : kAccounts) {
        QProcess control;
        control.setProcessEnvironment(environment);
        control.start(QStringLiteral(SENTRELCTL_BINARY),
                      {QStringLiteral("manage"), QString::fromLatin1(name)});
        if (!control.waitForFinished(30000) || control.exitCode() != 0) {
            std::fprintf(stderr, "sentrelctl manage %s failed: %s\n", name,
                         control.readAllStandardError().constData());
            return 1;
        }
    }
    // Browsing allowed at every moment of the week: the tick then checks the agents and the browsers.
    QString wholeWeek;
    for (int day = 1; day <= 7; ++day)
        wholeWeek += QStringLiteral("%1-00:00:00 - 23:59:59;").arg(day);
    for (const char* name : kAccounts) {
        const QString plan = scratch.filePath(QStringLiteral("state/%1/plan.don").arg(QLatin1String(name)));
        if (Status written = writePlan(plan, wholeWeek); !written.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(written.error()));
            return 1;
        }
    }
    // Each account's agent, as tolvane would be in each of the three sessions.
    std::vector<std::unique_ptr<QProcess>> agents;
    for (const char* name : kAccounts) {
        const passwd* account = getpwnam(name);
        auto& agent = agents.emplace_back(std::make_unique<QProcess>());
        agent->setProcessEnvironment(environment);
        agent->start(QStringLiteral("setpriv"),
                     {QStringLiteral("--reuid=%1").arg(account->pw_uid),
                      QStringLiteral("--regid=%1").arg(account->pw_gid), QStringLiteral("--clear-groups"),
                      QStringLiteral(AGENT_STAND_IN)});
    }
    QThread::sleep(10);
    const long long before = runNanoseconds(daemon.processId());
    QThread::sleep(static_cast<unsigned long>(seconds));
    const long long after = runNanoseconds(daemon.processId());
    const double cpuPercent = 100.0 * static_cast<double>(after - before) / 1e9 / seconds;
    const double resident = residentMiB(daemon.processId());
    std::printf(
        "sentreld idle, three managed accounts in front of a screen and their agents running, over %d s:\n",
        seconds);
    std::printf("processor: %.3f %% of one core (goal: under %.2f %%): %s\n", cpuPercent, kCpuGoalPercent,
                verdict(cpuPercent < kCpuGoalPercent));
    std::printf("resident: %.1f MiB (goal: under %.0f MiB): %s\n", resident, kMemoryGoalMiB,
                verdict(resident > 0 && resident < kMemoryGoalMiB));
    // What the service says of the accounts: each agent heard within the last seconds.
    QProcess status;
    status.setProcessEnvironment(environment);
    status.start(QStringLiteral(SENTRELCTL_BINARY), {QStringLiteral("status")});
    status.waitForFinished();
    std::printf("%s", status.readAllStandardOutput().constData());
    for (const auto& agent : agents) {
        agent->kill();
        agent->waitForFinished();
    }
    daemon.terminate();
    daemon.waitForFinished();
    // The cgroups the service made are the machine's hierarchy's, whatever the namespace.
    for (const char* name : kAccounts) {
        if (const passwd* account = getpwnam(name))
            QDir().rmdir(QStringLiteral("%1/browser-%2").arg(slice).arg(account->pw_uid));
    }
    if (!sliceWasThere)
        QDir().rmdir(slice);
    return 0;
}
