// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

// The start positions of a text's suffixes in the byte order of the suffixes, those that begin
// with a zero byte left out (no run an index looks for holds one). It is the largest part of an
// address index, four times its text, so each position takes only the bytes the text's length
// needs: three below 16 MiB. It is packed in the very block the sorter fills, which then shrinks:
// the build never holds two arrays.
class SuffixArray {
public:
    SuffixArray() = default;
    // Throws when the text is too large to sort or memory runs out.
    explicit SuffixArray(std::string_view text);

    std::size_t size() const { return m_count; }
    std::int32_t operator[](std::size_t index) const
    {
        const unsigned char* at = m_bytes.get() + index * m_width;
        std::uint32_t position = 0;
        for (std::size_t k = 0; k < m_width; ++k)
            position |= static_cast<std::uint32_t>(at[k]) << (8 * k);
        return static_cast<std::int32_t>(position);
    }
    std::size_t bytes() const { return m_count * m_width; }

private:
    struct Free {
        void operator()(unsigned char* bytes) const { std::free(bytes); }
    };

    std::unique_ptr<unsigned char[], Free> m_bytes;
    std::size_t m_count = 0;
    std::size_t m_width = 4;
};
