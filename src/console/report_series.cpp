// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/report_series.h"

#include <QHash>

#include <algorithm>

namespace {

// The totals of `counts`, the most counted first, `most` of them at most.
QList<Counted> ranked(const QHash<QString, qint64>& counts, qsizetype most)
{
    QList<Counted> ranking;
    ranking.reserve(counts.size());
    for (auto counted = counts.cbegin(); counted != counts.cend(); ++counted)
        ranking << Counted{counted.key(), counted.value()};
    std::sort(ranking.begin(), ranking.end(), [](const Counted& one, const Counted& other) {
        return one.count != other.count ? one.count > other.count : one.what < other.what;
    });
    if (ranking.size() > most)
        ranking.resize(most);
    return ranking;
}

} // namespace

ReportSeries reportSeriesOf(const QList<UsageLine>& lines, QDate today, int days,
                            const std::array<int, 7>& weekLimits)
{
    ReportSeries series;
    const QDate first = today.addDays(1 - days);
    for (QDate day = first; day <= today; day = day.addDays(1))
        series.days << DayOfUse{day, 0, weekLimits[std::size_t(day.dayOfWeek() - 1)]};

    QHash<QString, qint64> reasons;
    QHash<QString, qint64> visited;
    QHash<QString, qint64> blocked;
    for (const UsageLine& line : lines) {
        if (line.day < first || line.day > today)
            continue;
        switch (line.kind) {
        case UsageLine::Kind::Minutes:
            series.days[first.daysTo(line.day)].minutes += line.count;
            break;
        case UsageLine::Kind::Blocked:
            reasons[line.what] += line.count;
            break;
        case UsageLine::Kind::Visited:
            visited[line.what] += line.count;
            break;
        case UsageLine::Kind::BlockedSite:
            blocked[line.what] += line.count;
            break;
        }
    }
    series.blockedByReason = ranked(reasons, reasons.size());
    series.mostVisited = ranked(visited, kTopSites);
    series.mostBlocked = ranked(blocked, kTopSites);
    return series;
}
