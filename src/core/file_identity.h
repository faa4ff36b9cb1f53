// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// A file as the file system knows it, whatever path names it: what tells the file a link of /proc
// leads to from another at the same path, or a file renamed into place from the one it replaced.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path`, links followed; nothing when there is none.
std::optional<FileIdentity> identityOf(const QString& path);
