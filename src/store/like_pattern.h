// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// An address pattern in the list syntax: `*` any run, `?` any one character, `#` any one digit,
// `[abc]`, `[a-z]` and `[!abc]` one character of (or not of) a set, `[]` nothing at all.
// Letter case is ignored. A `[` that is never closed stands for itself, so an address that
// happens to hold one is still looked up literally.
class LikePattern {
public:
    explicit LikePattern(const QString& pattern);

    bool matches(const QString& text) const;
    // The same on a text already case-folded, one code point a character, as foldedText gives it.
    bool matchesFolded(std::u32string_view text) const;
    static std::u32string foldedText(const QString& text);
    // Calls `take` with each code point of `text` case-folded, one at a time, a lone surrogate read
    // as U+FFFD (as QString::toUcs4 reads it): foldedText without the text it makes.
    template <typename Take> static void forEachFolded(QStringView text, Take take)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar unit = text[i];
            char32_t c = unit.unicode();
            if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(unit, text[++i]);
            else if (unit.isSurrogate())
                c = QChar::ReplacementCharacter;
            take(QChar::toCaseFolded(c));
        }
    }

    // What an index needs to know to find the texts a pattern may select without trying it on
    // every one: the plain characters every match begins with, the longest run of plain
    // characters every match holds somewhere, and whether they are all the pattern asks for.
    struct PlainParts {
        std::u32string prefix;
        std::u32string longestRun;
        // The pattern is `prefix*`: every text that begins with the prefix matches.
        bool onlyPrefixThenAnyRun = false;
        // The pattern is `*run*`: every text that holds the run matches.
        bool onlyRunBetweenAnyRuns = false;
    };
    PlainParts plainParts() const;

private:
    // Inclusive; a set's ranges are kept sorted, merged and apart.
    struct CharRange {
        char32_t low;
        char32_t high;
    };
    enum class Kind { AnyRun, AnyOne, Digit, Literal, Set };
    struct Token {
        explicit Token(Kind k, char32_t c = 0)
            : kind(k)
            , literal(c)
        {
        }
        Kind kind;
        char32_t literal = 0;
        std::vector<CharRange> ranges;
        bool negated = false;
    };

    static bool tokenMatches(const Token& token, char32_t c);
    std::size_t parseSet(std::u32string_view rest, std::size_t close, std::size_t open);

    std::vector<Token> m_tokens;
};
