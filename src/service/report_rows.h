// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QLatin1String>
#include <QString>
#include <QVariantMap>

// One row of the reports the service gives the parents' console, an account's or a group's:
// its kind, its day, what it counts (a reason, a host; empty for minutes) and how many.
inline QVariantMap reportRow(QLatin1String kind, QDate day, const QString& what, qint64 count)
{
    return {{QStringLiteral("kind"), kind},
            {QStringLiteral("day"), day.toString(Qt::ISODate)},
            {QStringLiteral("what"), what},
            {QStringLiteral("count"), count}};
}
