// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the session says where its bus is. Asked for the bus without that, libdbus would try to
// start one for the X display, which nothing of the desktop is on, and leaks memory when it cannot.
bool sessionBusAnnounced();
