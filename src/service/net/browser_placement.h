// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/account_processes.h"
#include "core/result.h"

#include <QList>
#include <QSet>

// Whether the process `browser` of the account `uid` is the browser Sentrel's agent `agent` just
// started, and so may be given the network: a child of the agent, running unaltered one of the
// browser files the service knows (`browserFiles`, root's, never a copy of the child's), whose
// DevTools pipe (its descriptors 3 and 4) is a socket whose other end the agent holds. Why not,
// otherwise. Reading another account's descriptors takes root.
Status mayPlaceBrowser(const AccountProcesses& processes, uint uid, qint64 agent, qint64 browser,
                       const QSet<QString>& browserFiles);

// The browser and every process below it, at any depth, as the kernel tells them now: the
// children each of their threads started.
QList<qint64> processTreeOf(qint64 browser);

// The inode of the socket at descriptor `fd` of the process; nothing when it is no socket.
std::optional<quint64> socketAt(qint64 pid, int fd);
// Whether one of the process's descriptors is the socket `inode`.
bool holdsSocket(qint64 pid, quint64 inode);
