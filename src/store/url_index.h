// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/like_pattern.h"
#include "store/sampled_keys.h"
#include "store/suffix_array.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The addresses of one table, held in memory so that a pattern finds the ones it selects without
// trying every address: a sorted list of the case-folded addresses answers a pattern that begins
// with plain characters by a range seek, and a suffix array of all of them answers a pattern
// that holds a run of plain characters anywhere. Every answer is the one LikePattern gives on
// each address; where the pattern is more than plain characters around runs, the addresses
// found are tried with it one by one.
class UrlIndex {
public:
    // Takes the addresses one at a time straight into the index's own arrays, sized once from
    // what the caller says will come, so that a large list never sits in memory twice.
    class Builder {
    public:
        // `addresses` addresses of `utf8Bytes` bytes in all, as UTF-8. Folding keeps nearly every
        // address as long as it was; one that grows only makes its array grow once more.
        Builder(std::size_t addresses, std::size_t utf8Bytes);
        void add(QStringView address);
        UrlIndex finish() &&;

    private:
        std::string m_text;
        std::vector<std::int32_t> m_starts;
    };

    explicit UrlIndex(const QStringList& addresses);

    std::size_t size() const { return m_starts.size(); }
    // The positions, in the order given, of the addresses the pattern selects, in order.
    std::vector<std::uint32_t> matching(const LikePattern& pattern) const;
    bool anyMatching(const LikePattern& pattern) const;
    // The same for the patterns `text*` and `*text*` where `text` holds none of the pattern
    // syntax's own characters, as most page addresses and hosts do: asked without making the
    // pattern. Nothing when `text` holds one of them, or a zero, and must be asked as a pattern.
    std::optional<bool> anyBeginningWithPlain(QStringView text) const;
    std::optional<bool> anyHoldingPlain(QStringView text) const;
    // The memory the index holds, for the benchmarks.
    std::size_t bytes() const;

private:
    UrlIndex(std::string text, std::vector<std::int32_t> starts);

    // Calls `found` with each address the pattern selects, some more than once; stops when
    // `found` returns false.
    using Candidates = std::function<bool(std::uint32_t address)>;
    void forEachMatch(const LikePattern& pattern, const Candidates& found) const;
    // The range of the sorted addresses that begin with `prefix`.
    std::pair<std::size_t, std::size_t> beginningWith(std::string_view prefix) const;
    // The range of the suffix array whose suffixes begin with `run`.
    std::pair<std::size_t, std::size_t> holding(std::string_view run) const;
    std::uint32_t addressAt(std::int32_t textPosition) const;
    std::string_view folded(std::uint32_t address) const;

    // Every address case-folded in UTF-8, each followed by a zero byte that no run holds.
    std::string m_text;
    std::vector<std::int32_t> m_starts;
    SuffixArray m_suffixes;
    std::vector<std::uint32_t> m_sorted;
    // A search first narrows its range by the first eight bytes of every 128th address or suffix,
    // in an array small enough to stay in the processor's cache, so that only a few of its steps
    // read the large arrays, nearly each such read one from memory, rather than twenty.
    SampledKeys m_sortedSamples;
    SampledKeys m_suffixSamples;
};
