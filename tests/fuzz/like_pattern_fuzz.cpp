// The address pattern, which a page address becomes: its answer on each text must be the plain
// reading's and the index's, and what it tells the index about itself must hold.
//
// The input, in UTF-8: one control character, the pattern on the rest of the first line, then the
// texts, one a line. A control character from '1' to '?' is k, counted from '0': the pattern is
// also tried with a piece of it repeated 2^k times, up to kLongestPattern characters, so that a
// short input can ask for the long addresses a hostile page would show; scripts/fuzz bounds the
// time of each input. The piece is what lies between the first two tabs of the line (which are
// then left out), or the whole line if it holds fewer. Any other control character asks for the
// pattern as written only, which keeps most runs quick.
#include "fuzz_target.h"
#include "reference_like_matcher.h"
#include "store/like_pattern.h"
#include "store/url_index.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr qsizetype kLongestPattern = 1 << 17;
// The texts are list rows, short addresses: the time bound is about the pattern's length.
constexpr qsizetype kMostTexts = 8;
constexpr qsizetype kLongestText = 1024;
// The reference recurses once a character and keeps pattern × text cells.
constexpr qsizetype kLongestReferencePattern = 256;

std::u32string codePoints(const QString& text)
{
    const auto ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

bool startsWith(const std::u32string& text, const std::u32string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool holds(const std::u32string& text, const std::u32string& run)
{
    return text.find(run) != std::u32string::npos;
}

void tryPattern(const QString& written, const QStringList& texts)
{
    const LikePattern pattern(written);
    const LikePattern::PlainParts parts = pattern.plainParts();
    const bool referenceAffordable = written.size() <= kLongestReferencePattern;
    const std::u32string writtenPoints = referenceAffordable ? codePoints(written) : std::u32string();

    std::vector<std::uint32_t> matching;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const bool matches = pattern.matches(texts[i]);
        if (matches)
            matching.push_back(static_cast<std::uint32_t>(i));
        if (referenceAffordable)
            FUZZ_CHECK(matches == ReferenceMatcher(writtenPoints, codePoints(texts[i])).matches());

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int power = data[0] >= '1' && data[0] <= '?' ? data[0] - '0' : 0;
    const QString input =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    QStringList lines = input.split(QLatin1Char('\n'));
    const QString pattern = lines.takeFirst();
    QStringList texts;
    for (const QString& line : lines.mid(0, kMostTexts))
        texts.append(line.left(kLongestText));

    tryPattern(pattern, texts);
    if (power > 0) {
        const qsizetype open = pattern.indexOf(QLatin1Char('\t'));
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(QLatin1Char('\t'), open + 1);
        const QString head = close < 0 ? QString() : pattern.left(open);
        const QString piece = close < 0 ? pattern : pattern.mid(open + 1, close - open - 1);
        const QString tail = close < 0 ? QString() : pattern.mid(close + 1);
        if (!piece.isEmpty()) {
            const qsizetype room = std::max<qsizetype>(kLongestPattern - head.size() - tail.size(), 0);
            const qsizetype times = std::min<qsizetype>(qsizetype(1) << power, room / piece.size());
            if (times > 1)
                tryPattern(head + piece.repeated(times) + tail, texts);
        }
    }
    return 0;
}
