// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdlib>
#include <ctime>

// The time zone, as the machine's zone files name it, in which it is now between 12:00 and 13:00.
// A test that runs the service's day there stays far from the midnight that ends it, and from the
// hour after it, which the delivered plan keeps closed: it gives the same answers whenever it runs.
inline QString middayTimeZone()
{
    const int hoursEast = 12 - QDateTime::currentDateTimeUtc().time().hour();
    if (hoursEast == 0)
        return QStringLiteral("Etc/GMT");
    // The zone files name offsets west of UTC, so east is negative.
    return QStringLiteral("Etc/GMT%1%2").arg(QLatin1Char(hoursEast > 0 ? '-' : '+')).arg(std::abs(hoursEast));
}

// This process, and every program it starts from now on, lives in `zone`.
inline void liveIn(const QString& zone)
{
    qputenv("TZ", zone.toLatin1());
    tzset();
}
