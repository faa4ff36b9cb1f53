// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the two pattern targets check on one pattern and the texts it is tried on: its answer on
// each text must be the plain reading's (where that is affordable) and the index's, and what it
// tells the index about itself must hold.
#include "fuzz_target.h"
#include "reference_like_matcher.h"
#include "store/like_pattern.h"
#include "store/url_index.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace pattern_trial {

// The texts are list rows, short addresses.
constexpr qsizetype kMostTexts = 8;
constexpr qsizetype kLongestText = 1024;
// The reference recurses once a character and keeps a cell for each pair of positions.
constexpr qsizetype kMostReferenceCells = 1 << 16;

// The lines after the first of the input, at most kMostTexts of them, each cut to kLongestText.
inline QStringList textsOf(const QStringList& lines)
{
    QStringList texts;
    for (const QString& line : lines.mid(1, kMostTexts))
        texts.append(line.left(kLongestText));
    return texts;
}

inline std::u32string codePoints(const QString& text)
{
    const auto ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

inline bool startsWith(const std::u32string& text, const std::u32string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

inline bool holds(const std::u32string& text, const std::u32string& run)
{
    return text.find(run) != std::u32string::npos;
}

inline void tryPattern(const QString& written, const QStringList& texts)
{
    const LikePattern pattern(written);
    const LikePattern::PlainParts parts = pattern.plainParts();

    std::vector<std::uint32_t> matching;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const bool matches = pattern.matches(texts[i]);
        if (matches)
            matching.push_back(static_cast<std::uint32_t>(i));
        if ((written.size() + 1) * (texts[i].size() + 1) <= kMostReferenceCells)
            FUZZ_CHECK(matches == ReferenceMatcher(codePoints(written), codePoints(texts[i])).matches());

        // The index narrows its candidates by these before it tries the pattern, and answers
        // without trying it at all where the pattern says it is nothing more.
        const std::u32string folded = LikePattern::foldedText(texts[i]);
        if (matches) {
            FUZZ_CHECK(startsWith(folded, parts.prefix));
            FUZZ_CHECK(holds(folded, parts.longestRun));
        }
        if (parts.onlyPrefixThenAnyRun)
            FUZZ_CHECK(matches == startsWith(folded, parts.prefix));
        if (parts.onlyRunBetweenAnyRuns)
            FUZZ_CHECK(matches == holds(folded, parts.longestRun));
    }
    FUZZ_CHECK(UrlIndex(texts).matching(pattern) == matching);
}

} // namespace pattern_trial
