// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/suffix_array.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Whether the suffix at `a` comes before the one at `b`, compared up to their first difference only
// (a whole-suffix compare would look at megabytes each time).
bool before(std::string_view text, std::size_t a, std::size_t b)
{
    while (a < text.size() && b < text.size() && text[a] == text[b]) {
        ++a;
        ++b;
    }
    return b < text.size() && (a == text.size() || text[a] < text[b]);
}

// Every position whose byte is not zero, once, in the byte order of the suffixes there: what the
// index's searches rely on, whether a position takes three bytes or four.
void expectSortedSuffixesWithoutZeros(const std::string& text)
{
    const SuffixArray suffixes(text);
    std::vector<bool> seen(text.size());
    std::size_t nonZero = 0;
    for (char c : text)
        nonZero += c != '\0' ? 1 : 0;
    ASSERT_EQ(suffixes.size(), nonZero);
    for (std::size_t i = 0; i < suffixes.size(); ++i) {
        const auto position = static_cast<std::size_t>(suffixes[i]);
        ASSERT_LT(position, text.size()) << i;
        ASSERT_NE(text[position], '\0') << i;
        ASSERT_FALSE(seen[position]) << i;
        seen[position] = true;
        if (i > 0) {
            ASSERT_TRUE(before(text, static_cast<std::size_t>(suffixes[i - 1]), position)) << i;
        }
    }
}

TEST(SuffixArray, HoldsEachSuffixButThoseOfZeroBytesInOrder)
{
    std::mt19937 random(16777216);
    const auto randomText = [&](std::size_t length) {
        std::string text(length, '\0');
        for (char& c : text)
            c = "ab.\0"[random() % 4];
        return text;
    };
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"empty", std::string()},
        {"zeros only", std::string(5, '\0')},
        {"addresses", std::string("ab\0abab\0b\0\0a.b\0", 16)},
        // Past 16 MiB a position needs a fourth byte.
        {"just over 16 MiB", randomText((std::size_t{1} << 24) + 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        expectSortedSuffixesWithoutZeros(c.text);
    }
}

} // namespace
