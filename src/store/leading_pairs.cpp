// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/leading_pairs.h"

LeadingPairs::Counter::Counter()
    : m_counts(kPairs, 0)
{
}

LeadingPairs LeadingPairs::Counter::finish() &&
{
    LeadingPairs pairs;
    pairs.m_begins.resize(kPairs + 1);
    std::uint32_t before = 0;
    for (std::size_t pair = 0; pair < kPairs; ++pair) {
        pairs.m_begins[pair] = before;
        before += m_counts[pair];
    }
    pairs.m_begins[kPairs] = before;
    return pairs;
}

std::pair<std::size_t, std::size_t> LeadingPairs::range(std::string_view start) const
{
    if (m_begins.empty())
        return {0, 0};
    if (start.empty())
        return {0, m_begins[kPairs]};
    const auto first = static_cast<unsigned char>(start[0]);
    if (start.size() == 1)
        return {m_begins[pairOf(first, 0)], m_begins[pairOf(first, 0) + 256]};
    const std::size_t pair = pairOf(first, static_cast<unsigned char>(start[1]));
    return {m_begins[pair], m_begins[pair + 1]};
}
