// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/mounted_volumes.h"

#include <QFileInfo>
#include <QSet>
#include <QStorageInfo>

namespace {

// File systems that hold no one's files: the kernel's views, memory-backed mounts, and the
// read-only images that packaged applications are mounted from.
bool isPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo{
        "proc",      "sysfs",      "devtmpfs", "devpts",      "tmpfs",          "ramfs",    "cgroup",
        "cgroup2",   "securityfs", "pstore",   "bpf",         "tracefs",        "debugfs",  "mqueue",
        "hugetlbfs", "configfs",   "fusectl",  "autofs",      "binfmt_misc",    "efivarfs", "rpc_pipefs",
        "nsfs",      "overlay",    "squashfs", "fuse.portal", "fuse.gvfsd-fuse"};
    return pseudo.contains(type);
}

} // namespace

QStringList driveRoots(const std::vector<MountedVolume>& volumes)
{
    QStringList roots;
    for (const MountedVolume& volume : volumes) {
        if (!volume.valid || !volume.ready || volume.root == QStringLiteral("/"))
            continue;
        if (isPseudoFileSystem(volume.fileSystemType))
            continue;
        if (!roots.contains(volume.root))
            roots.append(volume.root);
    }
    return roots;
}

QStringList mountedDriveRoots()
{
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        // A single file can be mounted too (containers mount /etc/hosts so); it is no drive.
        if (!QFileInfo(info.rootPath()).isDir())
            continue;
        volumes.push_back({info.rootPath(), info.fileSystemType(), info.isValid(), info.isReady()});
    }
    return driveRoots(volumes);
}
