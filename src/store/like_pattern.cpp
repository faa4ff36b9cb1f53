// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/like_pattern.h"

#include <algorithm>

std::u32string LikePattern::foldedText(const QString& text)
{
    std::u32string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    forEachFolded(text, [&out](char32_t c) { out.push_back(c); });
    return out;
}

LikePattern::LikePattern(const QString& pattern)
{
    const std::u32string chars = foldedText(pattern);
    // The first `]` at or after each position, found in one pass from the end: an address full of
    // unclosed `[` would otherwise have each of them search the rest of it.
    std::vector<std::size_t> nextClose(chars.size() + 1, std::u32string::npos);
    for (std::size_t i = chars.size(); i-- > 0;)
        nextClose[i] = chars[i] == U']' ? i : nextClose[i + 1];

    for (std::size_t i = 0; i < chars.size(); ++i) {
        switch (chars[i]) {
        case U'*':
            // Consecutive runs mean the same as one; keeping one keeps the matcher linear in them.
            if (m_tokens.empty() || m_tokens.back().kind != Kind::AnyRun)
                m_tokens.emplace_back(Kind::AnyRun);
            break;
        case U'?':
            m_tokens.emplace_back(Kind::AnyOne);
            break;
        case U'#':
            m_tokens.emplace_back(Kind::Digit);
            break;
        case U'[':
            i = parseSet(std::u32string_view(chars).substr(i + 1), nextClose[i + 1], i);
            break;
        default:
            m_tokens.emplace_back(Kind::Literal, chars[i]);
        }
    }
}

// `rest` follows the `[` at `open`; `close` is the first `]` after it, if any. Returns the index of
// the last character consumed. An unclosed `[` becomes a literal.
std::size_t LikePattern::parseSet(std::u32string_view rest, std::size_t close, std::size_t open)
{
    if (close == std::u32string::npos) {
        m_tokens.emplace_back(Kind::Literal, U'[');
        return open;
    }
    const std::u32string_view body = rest.substr(0, close - open - 1);
    // `[]` takes no character and asks for nothing: it leaves no token. Kept, a run of them after
    // a `*` would be crossed again at every character the `*` swallows.
    if (body.empty())
        return close;
    Token set(Kind::Set);
    std::size_t i = 0;
    if (body[0] == U'!') {
        set.negated = true;
        i = 1;
    }
    while (i < body.size()) {
        // A hyphen at either end of the set is an ordinary character.
        if (i + 2 < body.size() && body[i + 1] == U'-') {
            set.ranges.push_back({body[i], body[i + 2]});
            i += 3;
        } else {
            set.ranges.push_back({body[i], body[i]});
            ++i;
        }
    }
    // Sorted and merged, the ranges are tried by binary search: a set as long as the address costs
    // a logarithm at each character, not its length. A reversed range holds nothing and goes.
    std::erase_if(set.ranges, [](const CharRange& range) { return range.low > range.high; });
    std::sort(set.ranges.begin(), set.ranges.end(),
              [](const CharRange& a, const CharRange& b) { return a.low < b.low; });
    std::vector<CharRange> merged;
    for (const CharRange& range : set.ranges) {
        if (!merged.empty() && range.low <= merged.back().high + 1)
            merged.back().high = std::max(merged.back().high, range.high);
        else
            merged.push_back(range);
    }
    set.ranges = std::move(merged);
    m_tokens.push_back(std::move(set));
    return close;
}

bool LikePattern::tokenMatches(const Token& token, char32_t c)
{
    switch (token.kind) {
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= U'0' && c <= U'9';
    case Kind::Literal:
        return token.literal == c;
    case Kind::Set: {
        // The last range starting at or before c is the only one that can hold it.
        const auto after =
            std::upper_bound(token.ranges.begin(), token.ranges.end(), c,
                             [](char32_t value, const CharRange& range) { return value < range.low; });
        const bool inSet = after != token.ranges.begin() && c <= std::prev(after)->high;
        return inSet != token.negated;
    }
    case Kind::AnyRun:
        break;
    }
    return false;
}

bool LikePattern::matches(const QString& text) const
{
    return matchesFolded(foldedText(text));
}

bool LikePattern::matchesFolded(std::u32string_view chars) const
{
    // Classic wildcard walk: every token but `*` takes exactly one character, so on a mismatch it
    // is enough to let the most recent `*` swallow one more character. The walk never goes back
    // before that `*`, whose start only moves forward. No two `*` are next to each other, so a walk
    // takes at most two steps for each character it meets: O(text^2) at worst, whatever the
    // length of the pattern, and only for patterns holding several `*` with a near match after
    // each.
    std::size_t t = 0;
    std::size_t c = 0;
    std::size_t starToken = std::u32string::npos;
    std::size_t starChar = 0;
    while (c < chars.size()) {
        if (t < m_tokens.size() && m_tokens[t].kind == Kind::AnyRun) {
            starToken = t++;
            starChar = c;
        } else if (t < m_tokens.size() && tokenMatches(m_tokens[t], chars[c])) {
            ++t;
            ++c;
        } else if (starToken != std::u32string::npos) {
            t = starToken + 1;
            c = ++starChar;
        } else {
            return false;
        }
    }
    if (t < m_tokens.size() && m_tokens[t].kind == Kind::AnyRun)
        ++t;
    return t == m_tokens.size();
}

LikePattern::PlainParts LikePattern::plainParts() const
{
    PlainParts parts;
    std::u32string run;
    const auto endRun = [&] {
        if (run.size() > parts.longestRun.size())
            parts.longestRun = run;
        run.clear();
    };
    bool atStart = true;
    for (const Token& token : m_tokens) {
        if (token.kind == Kind::Literal) {
            run.push_back(token.literal);
            if (atStart)
                parts.prefix.push_back(token.literal);
            continue;
        }
        atStart = false;
        endRun();
    }
    endRun();

    const auto isRun = [&](std::size_t from, std::size_t to) {
        return std::all_of(m_tokens.begin() + static_cast<std::ptrdiff_t>(from),
                           m_tokens.begin() + static_cast<std::ptrdiff_t>(to),
                           [](const Token& token) { return token.kind == Kind::Literal; });
    };
    const std::size_t count = m_tokens.size();
    parts.onlyPrefixThenAnyRun = count >= 1 && m_tokens.back().kind == Kind::AnyRun && isRun(0, count - 1);
    parts.onlyRunBetweenAnyRuns = count >= 3 && m_tokens.front().kind == Kind::AnyRun &&
                                  m_tokens.back().kind == Kind::AnyRun && isRun(1, count - 1);
    return parts;
}
