// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// The clock labels' text: day, month, two-digit year and the time to the second.
QString clockText(const QDateTime& moment);

// The number of minute boundaries from `start` to `now`: both cut to their minute, then the
// minutes between them, counted on the real local clock across midnight, month and year ends and
// daylight-saving changes.
qint64 minuteBoundaries(const QDateTime& start, const QDateTime& now);

// A whole number as the duration texts write it: a blank in the sign's place when it is not
// negative (" 5", "-5").
QString signedText(qint64 number);
// A whole number with the pattern "#.##": digits only where needed, and always the decimal
// separator ("5." or "," alone for 0 with a French separator).
QString hashDotHash(qint64 number, QChar decimalPoint);
// The leading whole number of a caption, with its sign; blanks are skipped and anything else ends it.
qint64 leadingNumber(const QString& caption);

// What the duration display shows for a caption read back as N minutes.
struct DurationTexts {
    QString message;
    QString caption;
};
DurationTexts durationTexts(qint64 minutes, QChar decimalPoint);
