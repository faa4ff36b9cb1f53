// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The test pages scripts/e2e-env serves, by name (a query may follow): on 127.0.0.1, and the same
// pages under another host name, which no list entry made for the first may hit by accident.
std::string testPage(std::string_view name);
std::string testPageOnOtherHost(std::string_view name);
