// SPDX-License-Identifier: GPL-3.0-or-later
// The address pattern at the length of a hostile page's address: a piece of a short input repeated
// into a pattern of up to kLongestPattern characters, tried as like_pattern_trial.h says.
// scripts/fuzz bounds the time each input may take, which a pattern read or tried in more than
// linear time in its length overruns.
//
// The input, in UTF-8: one control character, whose value modulo 16 is k, the pattern on the rest
// of the first line, then the texts, one a line. The piece is what lies between the first two tabs
// of the pattern (which are then left out), or all of it if it holds fewer; it is repeated 2^k
// times, or as often as kLongestPattern leaves room for.
#include "like_pattern_trial.h"

#include <algorithm>

namespace {

constexpr qsizetype kLongestPattern = 1 << 17;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const int power = data[0] % 16;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1))
            .split(u'\n');
    const QString& written = lines.front();
    const qsizetype open = written.indexOf(u'\t');
    const qsizetype close = open < 0 ? -1 : written.indexOf(u'\t', open + 1);
    const QString head = close < 0 ? QString() : written.left(open);
    const QString piece = close < 0 ? written : written.mid(open + 1, close - open - 1);
    const QString tail = close < 0 ? QString() : written.mid(close + 1);
    if (piece.isEmpty())
        return 0;
    const qsizetype room = std::max<qsizetype>(kLongestPattern - head.size() - tail.size(), 0);
    const qsizetype times = std::min<qsizetype>(qsizetype(1) << power, room / piece.size());
    pattern_trial::tryPattern(head + piece.repeated(times) + tail, pattern_trial::textsOf(lines));
    return 0;
}
