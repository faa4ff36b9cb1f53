// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The address pattern read plainly at every step, the way the syntax is told: the slow but obvious
// answer LikePattern must agree with. It keeps a memo of one cell for each pair of a pattern
// position and a text position, and recurses once for each character of both: keep it to short
// patterns and texts.
class ReferenceMatcher {
public:
    ReferenceMatcher(const std::u32string& pattern, const std::u32string& text)
        : m_pattern(folded(pattern))
        , m_text(folded(text))
        , m_memo((m_pattern.size() + 1) * (m_text.size() + 1))
    {
    }

    bool matches() { return matchFrom(0, 0); }

private:
    static std::u32string folded(const std::u32string& s)
    {
        std::u32string out;
        for (char32_t c : s)
            out.push_back(QChar::toCaseFolded(c));
        return out;
    }

    // Whether the set written between `open` and `close` holds c.
    bool setHolds(std::size_t open, std::size_t close, char32_t c) const
    {
        std::size_t i = open + 1;
        bool negated = false;
        if (m_pattern[i] == U'!') {
            negated = true;
            ++i;
        }
        bool held = false;
        while (i < close) {
            if (i + 2 < close && m_pattern[i + 1] == U'-') {
                held = held || (m_pattern[i] <= c && c <= m_pattern[i + 2]);
                i += 3;
            } else {
                held = held || m_pattern[i] == c;
                ++i;
            }
        }
        return held != negated;
    }

    bool matchFrom(std::size_t p, std::size_t t)
    {
        std::optional<bool>& memo = m_memo[p * (m_text.size() + 1) + t];
        if (!memo)
            memo = step(p, t);
        return *memo;
    }

    bool step(std::size_t p, std::size_t t)
    {
        if (p == m_pattern.size())
            return t == m_text.size();
        const char32_t pc = m_pattern[p];
        if (pc == U'*')
            return matchFrom(p + 1, t) || (t < m_text.size() && matchFrom(p, t + 1));
        if (pc == U'[') {
            const std::size_t close = m_pattern.find(U']', p + 1);
            if (close == std::u32string::npos)
                return t < m_text.size() && m_text[t] == U'[' && matchFrom(p + 1, t + 1);
            if (close == p + 1)
                return matchFrom(close + 1, t);
            return t < m_text.size() && setHolds(p, close, m_text[t]) && matchFrom(close + 1, t + 1);
        }
        if (t == m_text.size())
            return false;
        const char32_t tc = m_text[t];
        const bool one = pc == U'?' || (pc == U'#' ? (tc >= U'0' && tc <= U'9') : pc == tc);
        return one && matchFrom(p + 1, t + 1);
    }

    std::u32string m_pattern;
    std::u32string m_text;
    std::vector<std::optional<bool>> m_memo;
};
