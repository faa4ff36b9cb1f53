// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/net/browser_cgroup.h"

#include "service/net/confinement_table.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace {

const QString kRoot = QStringLiteral("/sys/fs/cgroup");

QString folderOf(uint uid)
{
    return kRoot + QLatin1Char('/') + browserCgroupOf(uid);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

Status BrowserCgroups::available()
{
    struct statfs hierarchy {};
    if (statfs(QFile::encodeName(kRoot).constData(), &hierarchy) != 0)
        return Status::failure(QStringLiteral("%1 cannot be read: %2").arg(kRoot, systemError()));
    if (hierarchy.f_type != CGROUP2_SUPER_MAGIC)
        return Status::failure(
            QStringLiteral("%1 is not the unified cgroup hierarchy (cgroup2) the network rules need")
                .arg(kRoot));
    return Status::success();
}

Status BrowserCgroups::make(uint uid)
{
    const QString folder = folderOf(uid);
    for (const QString& each : {QFileInfo(folder).path(), folder}) {
        if (mkdir(QFile::encodeName(each).constData(), 0755) != 0 && errno != EEXIST)
            return Status::failure(
                QStringLiteral("The cgroup %1 cannot be made: %2").arg(each, systemError()));
    }
    return Status::success();
}

Status BrowserCgroups::place(uint uid, const QList<qint64>& pids)
{
    const QByteArray procs = QFile::encodeName(folderOf(uid) + QStringLiteral("/cgroup.procs"));
    for (const qint64 pid : pids) {
        // One write a process: the kernel takes one pid a write.
        const int file = open(procs.constData(), O_WRONLY | O_CLOEXEC);
        if (file < 0)
            return Status::failure(
                QStringLiteral("The cgroup of the browser cannot be opened: %1").arg(systemError()));
        const QByteArray number = QByteArray::number(pid);
        const bool moved =
            write(file, number.constData(), static_cast<size_t>(number.size())) == number.size();
        const int failure = moved ? 0 : errno;
        close(file);
        // A process that ended meanwhile needs no network.
        if (!moved && failure != ESRCH)
            return Status::failure(
                QStringLiteral("The browser's process %1 cannot be placed in its cgroup: %2")
                    .arg(pid)
                    .arg(QString::fromLocal8Bit(std::strerror(failure))));
    }
    return Status::success();
}

int BrowserCgroups::processCount(uint uid)
{
    QFile procs(folderOf(uid) + QStringLiteral("/cgroup.procs"));
    if (!procs.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(procs.readAll().count('\n'));
}

bool BrowserCgroups::remove(uint uid)
{
    return rmdir(QFile::encodeName(folderOf(uid)).constData()) == 0 || errno == ENOENT;
}
