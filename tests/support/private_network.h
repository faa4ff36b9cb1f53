// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Puts the calling process, before it starts any thread, in a network and a mount namespace of its
// own, so that the firewall rules a test loads never touch the machine's: loopback up, with
// kTestServer as an address of its own that the rules see as any host's, and the machine's cgroup2
// hierarchy mounted where nft looks for cgroups (a cgroup a test makes there, it removes). Empty
// when done; why not otherwise.
QString enterPrivateNetwork();

// An address of the private network that is not loopback's 127.0.0.0/8.
inline const QString kTestServer = QStringLiteral("10.9.0.1");
