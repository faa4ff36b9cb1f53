// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/parents_service.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

// One day of the minutes chart: the minutes used and the limit that day of the week has.
struct DayOfUse {
    QDate day;
    qint64 minutes = 0;
    int limit = 0;
};

// A reason or a site, and how many times it was counted over the days of the report.
struct Counted {
    QString what;
    qint64 count = 0;
};

// What the Reports page draws, out of the service's lines of usage.
struct ReportSeries {
    // Every day of the report, the oldest first: a day the service kept nothing of counts zero.
    QList<DayOfUse> days;
    // Every reason, the most counted first.
    QList<Counted> blockedByReason;
    // The sites most counted, at most kTopSites, the most counted first.
    QList<Counted> mostVisited;
    QList<Counted> mostBlocked;
};

inline constexpr qsizetype kTopSites = 10;

// The series of the `days` days up to `today`, with the limits of the week, Monday first. Lines
// outside those days are left out; equal counts come in the order of their names, so that a
// report read twice shows the same.
ReportSeries reportSeriesOf(const QList<UsageLine>& lines, QDate today, int days,
                            const std::array<int, 7>& weekLimits);
