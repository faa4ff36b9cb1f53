// SPDX-License-Identifier: GPL-3.0-or-later
// The address pattern, which a page address becomes, as written: against the plain reading, the
// index and its own plain parts (like_pattern_trial.h).
//
// The input, in UTF-8: the pattern on the first line, then the texts, one a line.
#include "like_pattern_trial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)).split(u'\n');
    pattern_trial::tryPattern(lines.front(), pattern_trial::textsOf(lines));
    return 0;
}
