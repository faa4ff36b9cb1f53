// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <optional>

// The inode of the socket at the other end of the unix socket whose inode is `inode`, as the
// kernel's socket diagnostics tell it; nothing when the kernel knows no such socket, or it has no
// peer. /proc names a process's sockets by these inodes ("socket:[inode]").
Result<std::optional<quint64>> unixSocketPeerOf(quint64 inode);
