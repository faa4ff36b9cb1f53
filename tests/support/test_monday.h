// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>

// Monday 14 December 2026 (day code 2 in a plan), at a time of day.
inline QDateTime monday(int hour, int minute, int second)
{
    return QDateTime(QDate(2026, 12, 14), QTime(hour, minute, second));
}

// The same, the time written "HH:mm:ss".
inline QDateTime monday(const char* time)
{
    return QDateTime(QDate(2026, 12, 14),
                     QTime::fromString(QString::fromLatin1(time), QStringLiteral("HH:mm:ss")));
}
