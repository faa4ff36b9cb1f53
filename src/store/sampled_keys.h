// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

// The first eight bytes of every k-th text of an array sorted in byte order, in an array small
// enough to stay in the processor's cache. A search for where a start would go first narrows its
// range among these keys, and only then reads the texts themselves, nearly each a read from memory.
class SampledKeys {
public:
    SampledKeys() = default;
    // The array holds `count` texts; `textAt(position)` gives one (its first eight bytes are
    // enough).
    template <typename TextAt>
    SampledKeys(std::size_t count, std::size_t every, TextAt textAt)
        : m_every(every)
    {
        m_keys.reserve((count + every - 1) / every);
        for (std::size_t position = 0; position < count; position += every)
            m_keys.push_back(keyOf(textAt(position)));
    }

    // Narrows the positions [low, high) to [first, last): every text before `first` begins with
    // less than `start`, and the one at `last` (if `last` is below `high`) with `start` or more,
    // each compared on as many bytes as `start` has.
    std::pair<std::size_t, std::size_t> narrow(std::size_t low, std::size_t high,
                                               std::string_view start) const;
    std::size_t bytes() const { return m_keys.capacity() * sizeof(std::uint64_t); }

private:
    // The first eight bytes as a number whose order is the bytes' order, a short text ending in zeros.
    static std::uint64_t keyOf(std::string_view text)
    {
        std::uint64_t key = 0;
        for (std::size_t i = 0; i < 8; ++i)
            key = key << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
        return key;
    }

    std::size_t m_every = 1;
    std::vector<std::uint64_t> m_keys;
};
