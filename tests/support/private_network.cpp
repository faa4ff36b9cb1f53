// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_network.h"

#include <QProcess>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

QString run(const QStringList& command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.front(), command.mid(1));
    if (!process.waitForFinished() || process.exitCode() != 0)
        return command.join(QLatin1Char(' ')) + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAll());
    return {};
}

} // namespace

QString enterPrivateNetwork()
{
    // No cgroup namespace: the rules match a cgroup by its depth from the hierarchy's very root,
    // as the service sees it.
    if (unshare(CLONE_NEWNET | CLONE_NEWNS) != 0)
        return systemError("unshare (run as root)");
    // The mounts below stay in this namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return systemError("making the mounts private");
    if (mount("cgroup2", "/sys/fs/cgroup", "cgroup2", 0, nullptr) != 0)
        return systemError("mounting cgroup2 on /sys/fs/cgroup");
    for (const QStringList& command :
         {QStringList{QStringLiteral("ip"), QStringLiteral("link"), QStringLiteral("set"),
                      QStringLiteral("lo"), QStringLiteral("up")},
          QStringList{QStringLiteral("ip"), QStringLiteral("address"), QStringLiteral("add"),
                      kTestServer + QStringLiteral("/32"), QStringLiteral("dev"), QStringLiteral("lo")}}) {
        if (const QString failed = run(command); !failed.isEmpty())
            return failed;
    }
    return {};
}
