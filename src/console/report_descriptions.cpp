// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/report_descriptions.h"

#include <QCoreApplication>
#include <QLocale>
#include <QStringList>

namespace {

// The context its texts are translated in.
struct ReportDescriptions {
    Q_DECLARE_TR_FUNCTIONS(ReportDescriptions)
};

QString countedList(const QList<Counted>& counted, const QString& none)
{
    QStringList parts;
    for (const Counted& each : counted) {
        if (each.count > 0)
            parts << ReportDescriptions::tr("%1: %2").arg(each.what).arg(each.count);
    }
    return parts.isEmpty() ? none : parts.join(QStringLiteral("; "));
}

} // namespace

QString minutesDescription(const ReportSeries& series)
{
    QStringList parts;
    const QLocale locale;
    for (const DayOfUse& day : series.days) {
        if (day.minutes > 0)
            parts << ReportDescriptions::tr("%1: %2 min of %3")
                         .arg(locale.toString(day.day, QLocale::ShortFormat))
                         .arg(day.minutes)
                         .arg(day.limit);
    }
    return parts.isEmpty() ? ReportDescriptions::tr("No minutes used on these days.")
                           : parts.join(QStringLiteral("; "));
}

QString reasonsDescription(const ReportSeries& series)
{
    return countedList(series.blockedByReason, ReportDescriptions::tr("No page blocked on these days."));
}

QString sitesDescription(const QList<Counted>& sites)
{
    return countedList(sites, ReportDescriptions::tr("No site on these days."));
}
