// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLatin1String>
#include <QString>

// The counted-words rule written the plain way: each word in turn, searched from the start, the
// next search two units past the end of the last one found. The wide scan must agree with it.
inline int plainCount(const QString& markup, qint16 level)
{
    int count = 0;
    for (QLatin1String word : {QLatin1String("sex"), QLatin1String("porno")}) {
        qsizetype from = 0;
        while (from < markup.size()) {
            const qsizetype found = markup.indexOf(word, from);
            if (found < 0)
                break;
            if (++count >= level)
                return count;
            from = found + word.size() + 2;
        }
    }
    return count;
}
