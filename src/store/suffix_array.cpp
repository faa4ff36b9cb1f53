// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/suffix_array.h"

#include <algorithm>
#include <divsufsort.h>
#include <limits>
#include <new>
#include <stdexcept>

SuffixArray::SuffixArray(std::string_view text)
{
    if (text.empty())
        return;
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<saidx_t>::max()))
        throw std::length_error("the text is too large to sort its suffixes");
    // malloc and realloc rather than new: the block must shrink where it lies once packed.
    auto* sorted = static_cast<saidx_t*>(std::malloc(text.size() * sizeof(saidx_t)));
    if (sorted == nullptr)
        throw std::bad_alloc();
    m_bytes.reset(reinterpret_cast<unsigned char*>(sorted));
    if (divsufsort(reinterpret_cast<const sauchar_t*>(text.data()), sorted,
                   static_cast<saidx_t>(text.size())) != 0)
        throw std::runtime_error("the suffix array could not be built");

    // A zero byte sorts before any other, so the suffixes it begins come first.
    const auto skipped = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\0'));
    m_count = text.size() - skipped;
    m_width = text.size() <= (std::size_t{1} << 24) ? 3 : 4;
    // From the front: each position is read before its packed bytes, or any later one's, are
    // written over it.
    unsigned char* out = m_bytes.get();
    for (std::size_t i = skipped; i < text.size(); ++i) {
        const auto position = static_cast<std::uint32_t>(sorted[i]);
        for (std::size_t k = 0; k < m_width; ++k)
            *out++ = static_cast<unsigned char>(position >> (8 * k));
    }
    // Shrinking gives the end of the block back where it lies; should it fail, the block stays.
    if (void* shrunk = std::realloc(m_bytes.get(), std::max<std::size_t>(bytes(), 1))) {
        (void)m_bytes.release();
        m_bytes.reset(static_cast<unsigned char*>(shrunk));
    }
}
