// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QList>

// The cgroups, root's alone, of the browsers the service placed: a process in one has the network
// the account's other programs are refused (see confinement_table.h). The account cannot move a
// process in or out, since that takes writing in the cgroup and in the hierarchy's root; what a
// placed process starts later is born in it.
class BrowserCgroups {
public:
    // Whether the machine has the cgroup2 hierarchy where nft looks for cgroups, /sys/fs/cgroup;
    // the reason when it has not.
    static Status available();
    // Makes the account's cgroup when it is missing. Kept while the account is managed: the rules
    // name it by the number it had when they were loaded.
    static Status make(uint uid);
    // Moves the processes into the account's cgroup, each one of them, or says which could not go.
    static Status place(uint uid, const QList<qint64>& pids);
    // How many processes run in the account's cgroup; none when it has none.
    static int processCount(uint uid);
    // The account's cgroup goes, once no process is left in it; false when it could not yet.
    static bool remove(uint uid);
};
