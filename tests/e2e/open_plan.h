// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A plan that allows every hour of every day. The delivered plan leaves out the first hour of
// each day, when a test run may well fall: every page would be closed then.
inline constexpr char kPlanOpenAllDay[] =
    "1-00:00:00 - 00:00:00;2-00:00:00 - 00:00:00;3-00:00:00 - 00:00:00;4-00:00:00 - 00:00:00;"
    "5-00:00:00 - 00:00:00;6-00:00:00 - 00:00:00;7-00:00:00 - 00:00:00;\r\n";
