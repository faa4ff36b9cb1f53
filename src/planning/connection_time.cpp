// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/connection_time.h"

namespace {

// Stepping back over the seconds, rather than rebuilding the time of day, stays right in the
// hour that repeats when the clocks go back.
QDateTime toMinute(const QDateTime& moment)
{
    const QTime time = moment.time();
    return moment.addMSecs(-(time.second() * 1000 + time.msec()));
}

} // namespace

QString clockText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("dd/MM/yy HH:mm:ss"));
}

qint64 minuteBoundaries(const QDateTime& start, const QDateTime& now)
{
    return toMinute(start).secsTo(toMinute(now)) / 60;
}

QString signedText(qint64 number)
{
    return number < 0 ? QString::number(number) : QLatin1Char(' ') + QString::number(number);
}

QString hashDotHash(qint64 number, QChar decimalPoint)
{
    if (number == 0)
        return decimalPoint;
    return QString::number(number) + decimalPoint;
}

qint64 leadingNumber(const QString& caption)
{
    QString compact = caption;
    compact.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    qsizetype end = compact.startsWith(QLatin1Char('-')) || compact.startsWith(QLatin1Char('+')) ? 1 : 0;
    while (end < compact.size() && compact.at(end).isDigit())
        ++end;
    return compact.left(end).toLongLong();
}

DurationTexts durationTexts(qint64 minutes, QChar decimalPoint)
{
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes - 60 * hours;
    return {QStringLiteral("Durée de la connexion = ") + signedText(hours) + QStringLiteral(" H et ") +
                hashDotHash(rest, decimalPoint) + QStringLiteral(" min"),
            signedText(hours) + QStringLiteral(" H et ") + signedText(rest) + QStringLiteral(" min")};
}
