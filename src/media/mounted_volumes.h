// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A mounted file system, as far as the drive lists care.
struct MountedVolume {
    QString root;
    QByteArray fileSystemType;
    bool valid = false;
    bool ready = false;
};

// The roots a parent may pick as a drive: volumes that are mounted and ready, other than the
// system's own root and the kernel's pseudo file systems, in the order given.
QStringList driveRoots(const std::vector<MountedVolume>& volumes);

// driveRoots of what is mounted now.
QStringList mountedDriveRoots();
