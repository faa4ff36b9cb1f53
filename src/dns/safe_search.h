// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

// The search engines' own names for their safe searches: a name of their search hosts answered
// as an alias of one of these makes the engine serve only its filtered results, whatever the
// browser asks for. YouTube's is its strict restricted mode, as the browsers' policy forces it.
struct SafeSearchSwitches {
    // Google's and Bing's.
    bool searches = true;
    bool youTube = true;
};

// The safe-search name `name` (a name as DnsQuestion compares them) is answered as, or nothing.
std::optional<std::string_view> safeSearchTarget(std::string_view name, SafeSearchSwitches switches);
