// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/sampled_keys.h"

#include <algorithm>

std::pair<std::size_t, std::size_t> SampledKeys::narrow(std::size_t low, std::size_t high,
                                                        std::string_view start) const
{
    if (low >= high || m_keys.empty())
        return {low, high};
    // The keys of the texts at low or after it, and before high.
    const auto keys = m_keys.begin();
    const auto firstKey = keys + static_cast<std::ptrdiff_t>((low + m_every - 1) / m_every);
    const auto endKey = keys + static_cast<std::ptrdiff_t>(std::min(m_keys.size(), (high - 1) / m_every + 1));
    if (firstKey >= endKey)
        return {low, high};
    // A smaller key begins with less than `start`, a greater one with more; an equal one may be
    // either when `start` is longer than a key.
    const std::uint64_t key = keyOf(start);
    const auto before = std::partition_point(firstKey, endKey, [&](std::uint64_t k) { return k < key; });
    const auto notAfter = std::partition_point(before, endKey, [&](std::uint64_t k) { return k <= key; });
    const auto positionOf = [&](auto at) { return static_cast<std::size_t>(at - keys) * m_every; };
    return {before == firstKey ? low : positionOf(before - 1) + 1,
            notAfter == endKey ? high : positionOf(notAfter)};
}
