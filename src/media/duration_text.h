// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A time in seconds as the players show it: a space where a sign would go, the minutes, a colon
// and two-digit seconds (" 3:05"). The whole seconds are rounded first, so 239.7 s is " 4:00"
// and never " 3:60". A negative or unknown time shows as " 0:00".
QString durationText(double seconds);
