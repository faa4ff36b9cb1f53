// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// Where the texts of an array sorted in byte order begin for each of their first two bytes, so
// that the texts beginning with a given start are first narrowed down to those that share its
// first two bytes without a search. A text of a single byte counts as that byte and a zero.
class LeadingPairs {
public:
    // Counts the texts as they come, in any order; each text is given by its first two bytes.
    class Counter {
    public:
        Counter();
        void add(unsigned char first, unsigned char second) { ++m_counts[pairOf(first, second)]; }
        LeadingPairs finish() &&;

    private:
        std::vector<std::uint32_t> m_counts;
    };

    LeadingPairs() = default;

    // The positions of the array among which every text beginning with `start` lies: all of them
    // for an empty start, those of its first byte for one byte, of its first two bytes otherwise.
    std::pair<std::size_t, std::size_t> range(std::string_view start) const;
    std::size_t bytes() const { return m_begins.capacity() * sizeof(std::uint32_t); }

private:
    static constexpr std::size_t kPairs = 256 * 256;
    static std::size_t pairOf(unsigned char first, unsigned char second) { return first * 256u + second; }

    // kPairs + 1 positions: where the texts of each pair begin, then the number of texts.
    std::vector<std::uint32_t> m_begins;
};
