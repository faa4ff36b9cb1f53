// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/safe_search.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::string_view kGoogleSafe = "forcesafesearch.google.com";
constexpr std::string_view kYouTubeStrict = "restrict.youtube.com";
constexpr std::string_view kBingStrict = "strict.bing.com";

constexpr std::array<std::string_view, 5> kYouTubeHosts{"www.youtube.com", "m.youtube.com",
                                                        "youtubei.googleapis.com", "youtube.googleapis.com",
                                                        "www.youtube-nocookie.com"};

bool isLetters(std::string_view text, std::size_t count)
{
    return text.size() == count &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Google's search domains: "com", a country's two letters, or a country's second-level "co.xx"
// and "com.xx" ("google.co.uk", "google.com.au"), and "cat".
bool isGoogleSuffix(std::string_view suffix)
{
    if (suffix == "com" || suffix == "cat" || isLetters(suffix, 2))
        return true;
    for (std::string_view second : {std::string_view("co."), std::string_view("com.")}) {
        if (suffix.starts_with(second) && isLetters(suffix.substr(second.size()), 2))
            return true;
    }
    return false;
}

bool isGoogleSearchHost(std::string_view name)
{
    if (name.starts_with("www."))
        name.remove_prefix(4);
    return name.starts_with("google.") && isGoogleSuffix(name.substr(7));
}

} // namespace

std::optional<std::string_view> safeSearchTarget(std::string_view name, SafeSearchSwitches switches)
{
    if (switches.searches && isGoogleSearchHost(name))
        return kGoogleSafe;
    if (switches.searches && name == "www.bing.com")
        return kBingStrict;
    if (switches.youTube &&
        std::find(kYouTubeHosts.begin(), kYouTubeHosts.end(), name) != kYouTubeHosts.end())
        return kYouTubeStrict;
    return std::nullopt;
}
