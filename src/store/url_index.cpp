// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/url_index.h"

#include <algorithm>
#include <limits>
#include <ranges>
#include <stdexcept>

namespace {

// UTF-8, with a lone surrogate written like any other code point: byte order is code point
// order, and a text begins with or holds another exactly when its bytes do.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string utf8(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text)
        appendUtf8(out, c);
    return out;
}

// The inverse of appendUtf8, for the bytes it wrote.
std::u32string fromUtf8(std::string_view bytes)
{
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1   ? lead
                     : length == 2 ? (lead & 0x1F)
                     : length == 3 ? (lead & 0x0F)
                                   : (lead & 0x07);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// A plain part an index can look for: one that a zero byte, the addresses' separator, cannot
// be part of.
bool searchable(const std::string& part)
{
    return !part.empty() && part.find('\0') == std::string::npos;
}

// `text` case-folded in UTF-8 as the index holds its addresses, or nothing when a character of it
// means more than itself in a pattern, or is the zero that ends each address in the index.
std::optional<std::string> plainFolded(QStringView text)
{
    std::string folded;
    folded.reserve(static_cast<std::size_t>(text.size()));
    bool plain = true;
    LikePattern::forEachFolded(text, [&](char32_t c) {
        plain = plain && c != U'*' && c != U'?' && c != U'#' && c != U'[' && c != U'\0';
        appendUtf8(folded, c);
    });
    if (!plain)
        return std::nullopt;
    return folded;
}

// Past this an address's start no longer fits the positions the suffix array holds.
constexpr std::size_t kLargestText = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

UrlIndex indexOf(const QStringList& addresses)
{
    std::size_t characters = 0;
    for (const QString& address : addresses)
        characters += static_cast<std::size_t>(address.size());
    UrlIndex::Builder builder(static_cast<std::size_t>(addresses.size()), characters);
    for (const QString& address : addresses)
        builder.add(address);
    return std::move(builder).finish();
}

// The end of the run of positions from `first` on, before `last`, at which `holds` is true: it is
// true from `first` up to some position, false from there on. The steps double from `first`, so a
// short run, nearly always none at all, is found in a step or a few.
template <typename Holds> std::size_t endOfRun(std::size_t first, std::size_t last, Holds holds)
{
    std::size_t allHold = first;
    std::size_t next = first;
    for (std::size_t step = 1; next < last && holds(next); step *= 2) {
        allHold = next + 1;
        next = std::min(last, next + step);
    }
    const auto indexes = std::views::iota(allHold, next);
    return allHold + static_cast<std::size_t>(std::ranges::partition_point(indexes, holds) - indexes.begin());
}

} // namespace

UrlIndex::Builder::Builder(std::size_t addresses, std::size_t utf8Bytes)
{
    m_starts.reserve(addresses);
    // Each address is followed by its zero byte.
    m_text.reserve(std::min(utf8Bytes + addresses, kLargestText));
}

void UrlIndex::Builder::add(QStringView address)
{
    if (m_text.size() >= kLargestText)
        throw std::length_error("the address list is too large to index");
    m_starts.push_back(static_cast<std::int32_t>(m_text.size()));
    LikePattern::forEachFolded(address, [this](char32_t c) { appendUtf8(m_text, c); });
    m_text.push_back('\0');
}

UrlIndex UrlIndex::Builder::finish() &&
{
    if (m_text.size() > kLargestText)
        throw std::length_error("the address list is too large to index");
    // Only where the sizes announced were far off (the table changed meanwhile) is the text
    // worth copying into a smaller array.
    if (m_text.capacity() - m_text.size() > m_text.size() / 16)
        m_text.shrink_to_fit();
    return UrlIndex(std::move(m_text), std::move(m_starts));
}

UrlIndex::UrlIndex(const QStringList& addresses)
    : UrlIndex(indexOf(addresses))
{
}

UrlIndex::UrlIndex(std::string text, std::vector<std::int32_t> starts)
    : m_text(std::move(text))
    , m_starts(std::move(starts))
    , m_suffixes(m_text)
{
    m_sorted.resize(m_starts.size());
    for (std::uint32_t i = 0; i < m_sorted.size(); ++i)
        m_sorted[i] = i;
    std::sort(m_sorted.begin(), m_sorted.end(),
              [this](std::uint32_t a, std::uint32_t b) { return folded(a) < folded(b); });

    constexpr std::size_t kEvery = 128;
    m_sortedSamples =
        SampledKeys(m_sorted.size(), kEvery, [this](std::size_t i) { return folded(m_sorted[i]); });
    m_suffixSamples = SampledKeys(m_suffixes.size(), kEvery, [this](std::size_t i) {
        return std::string_view(m_text).substr(static_cast<std::size_t>(m_suffixes[i]), 8);
    });
}

std::size_t UrlIndex::bytes() const
{
    return m_text.capacity() + m_starts.capacity() * sizeof(std::int32_t) + m_suffixes.bytes() +
           m_sorted.capacity() * sizeof(std::uint32_t) + m_sortedSamples.bytes() + m_suffixSamples.bytes();
}

std::string_view UrlIndex::folded(std::uint32_t address) const
{
    const auto start = static_cast<std::size_t>(m_starts[address]);
    const std::size_t end =
        address + 1 < m_starts.size() ? static_cast<std::size_t>(m_starts[address + 1]) : m_text.size();
    return std::string_view(m_text).substr(start, end - start - 1);
}

std::uint32_t UrlIndex::addressAt(std::int32_t textPosition) const
{
    const auto next = std::upper_bound(m_starts.begin(), m_starts.end(), textPosition);
    return static_cast<std::uint32_t>(next - m_starts.begin() - 1);
}

std::pair<std::size_t, std::size_t> UrlIndex::beginningWith(std::string_view prefix) const
{
    const auto [low, high] = m_sortedSamples.narrow(0, m_sorted.size(), prefix);
    const auto sorted = m_sorted.begin();
    const auto first =
        static_cast<std::size_t>(std::partition_point(sorted + static_cast<std::ptrdiff_t>(low),
                                                      sorted + static_cast<std::ptrdiff_t>(high),
                                                      [&](std::uint32_t a) { return folded(a) < prefix; }) -
                                 sorted);
    return {first, endOfRun(first, m_sorted.size(), [&](std::size_t index) {
                return folded(m_sorted[index]).substr(0, prefix.size()) == prefix;
            })};
}

std::pair<std::size_t, std::size_t> UrlIndex::holding(std::string_view run) const
{
    const std::string_view text(m_text);
    const auto startOf = [&](std::size_t index) {
        return text.substr(static_cast<std::size_t>(m_suffixes[index]), run.size());
    };
    const auto [low, high] = m_suffixSamples.narrow(0, m_suffixes.size(), run);
    const auto indexes = std::views::iota(low, high);
    const std::size_t first =
        low + static_cast<std::size_t>(std::ranges::partition_point(
                                           indexes, [&](std::size_t index) { return startOf(index) < run; }) -
                                       indexes.begin());
    return {first,
            endOfRun(first, m_suffixes.size(), [&](std::size_t index) { return startOf(index) == run; })};
}

void UrlIndex::forEachMatch(const LikePattern& pattern, const Candidates& found) const
{
    const LikePattern::PlainParts parts = pattern.plainParts();
    const std::string prefix = utf8(parts.prefix);
    const std::string run = utf8(parts.longestRun);
    const auto tried = [&](std::uint32_t address, bool sure) {
        return (sure || pattern.matchesFolded(fromUtf8(folded(address)))) ? found(address) : true;
    };

    if (parts.onlyPrefixThenAnyRun && (prefix.empty() || searchable(prefix))) {
        const auto [first, last] = beginningWith(prefix);
        for (std::size_t i = first; i < last; ++i) {
            if (!found(m_sorted[i]))
                return;
        }
        return;
    }

    // Otherwise the fewer candidates of the two plain parts, each tried with the pattern.
    std::pair<std::size_t, std::size_t> byPrefix{0, m_sorted.size()};
    if (searchable(prefix))
        byPrefix = beginningWith(prefix);
    std::pair<std::size_t, std::size_t> byRun{0, m_suffixes.size()};
    if (searchable(run))
        byRun = holding(run);
    const bool runIsAll = parts.onlyRunBetweenAnyRuns && searchable(run);
    if (searchable(run) && byRun.second - byRun.first < byPrefix.second - byPrefix.first) {
        for (std::size_t i = byRun.first; i < byRun.second; ++i) {
            if (!tried(addressAt(m_suffixes[i]), runIsAll))
                return;
        }
        return;
    }
    for (std::size_t i = byPrefix.first; i < byPrefix.second; ++i) {
        if (!tried(m_sorted[i], false))
            return;
    }
}

std::vector<std::uint32_t> UrlIndex::matching(const LikePattern& pattern) const
{
    std::vector<std::uint32_t> addresses;
    forEachMatch(pattern, [&](std::uint32_t address) {
        addresses.push_back(address);
        return true;
    });
    std::sort(addresses.begin(), addresses.end());
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    return addresses;
}

std::optional<bool> UrlIndex::anyBeginningWithPlain(QStringView text) const
{
    const std::optional<std::string> prefix = plainFolded(text);
    if (!prefix)
        return std::nullopt;
    const auto [first, last] = beginningWith(*prefix);
    return first < last;
}

std::optional<bool> UrlIndex::anyHoldingPlain(QStringView text) const
{
    const std::optional<std::string> run = plainFolded(text);
    if (!run)
        return std::nullopt;
    // Every address holds the empty run.
    if (run->empty())
        return size() > 0;
    const auto [first, last] = holding(*run);
    return first < last;
}

bool UrlIndex::anyMatching(const LikePattern& pattern) const
{
    bool any = false;
    forEachMatch(pattern, [&](std::uint32_t) {
        any = true;
        return false;
    });
    return any;
}
