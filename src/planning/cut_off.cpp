#include "planning/cut_off.h"

#include "planning/connection_time.h"
#include "planning/plan_check.h"

#include <algorithm>

namespace {

// Smallest first: the nearest warning a moment falls under is the one to give.
constexpr int kWarningMinutes[] = {1, 5};

// The end of the period of today's plan that holds `moment` and lasts longest; none when no
// period holds it. Mirrors outOfPlan: a period excludes its own start and end.
std::optional<QDateTime> furthestEndHolding(const QStringList& plan, const QDateTime& moment)
{
    const QDate day = moment.date();
    const QChar dayCode = planDayCode(day);
    std::optional<QDateTime> furthest;
    for (const QString& entry : plan) {
        if (entry.isEmpty() || entry.front() != dayCode)
            continue;
        const QTime start = QTime::fromString(entry.mid(2, 8), QStringLiteral("HH:mm:ss"));
        const QString endText = entry.mid(13, 8);
        const QTime end = QTime::fromString(endText, QStringLiteral("HH:mm:ss"));
        if (!start.isValid() || !end.isValid())
            continue;
        const QDateTime from(day, start);
        const QDateTime to = endText == QLatin1String("00:00:00") ? QDateTime(day.addDays(1), end) : QDateTime(day, end);
        if (moment > from && moment < to && (!furthest || to > *furthest))
            furthest = to;
    }
    return furthest;
}

std::optional<QDateTime> planStopsAt(const QStringList& plan, const QDateTime& now)
{
    std::optional<QDateTime> stop = furthestEndHolding(plan, now);
    // Each step moves to a strictly later end of the same day, so the walk is short.
    while (stop && outOfPlan(plan, *stop) == 0) {
        const std::optional<QDateTime> further = furthestEndHolding(plan, *stop);
        if (!further || *further <= *stop)
            break;
        stop = further;
    }
    return stop;
}

std::optional<QDateTime> limitStopsAt(const std::optional<QDateTime>& connectionStart, int timeLimitMinutes)
{
    if (!connectionStart)
        return std::nullopt;
    const QDateTime startMinute(connectionStart->date(),
                                QTime(connectionStart->time().hour(), connectionStart->time().minute()));
    // Browsing stops once more minute boundaries than the limit have passed.
    return startMinute.addSecs((static_cast<qint64>(timeLimitMinutes) + 1) * 60);
}

bool limitPassed(const std::optional<QDateTime>& connectionStart, int timeLimitMinutes, const QDateTime& now)
{
    return connectionStart && minuteBoundaries(*connectionStart, now) > timeLimitMinutes;
}

} // namespace

std::optional<QDateTime> browsingStopsAt(const QStringList& plan, const QDateTime& now,
                                         const std::optional<QDateTime>& connectionStart, int timeLimitMinutes)
{
    if (outOfPlan(plan, now) == 1 || limitPassed(connectionStart, timeLimitMinutes, now))
        return std::nullopt;
    const std::optional<QDateTime> byPlan = planStopsAt(plan, now);
    const std::optional<QDateTime> byLimit = limitStopsAt(connectionStart, timeLimitMinutes);
    if (byPlan && byLimit)
        return std::min(*byPlan, *byLimit);
    return byPlan ? byPlan : byLimit;
}

std::optional<int> CutOffWarnings::due(const std::optional<QDateTime>& stopsAt, const QDateTime& now)
{
    if (!stopsAt || *stopsAt <= now)
        return std::nullopt;
    if (m_stop != stopsAt) {
        m_stop = stopsAt;
        m_warnedAtMinutes = 0;
    }
    const qint64 secondsLeft = now.secsTo(*stopsAt);
    const int minutesLeft = static_cast<int>((secondsLeft + 59) / 60);
    for (const int threshold : kWarningMinutes) {
        if (minutesLeft > threshold)
            continue;
        if (m_warnedAtMinutes != 0 && m_warnedAtMinutes <= threshold)
            return std::nullopt;
        m_warnedAtMinutes = threshold;
        return minutesLeft;
    }
    return std::nullopt;
}

QString cutOffWarningText(int minutes)
{
    if (minutes == 1)
        return QStringLiteral("Internet will stop in 1 minute.\nInternet s'arrêtera dans 1 minute.");
    return QStringLiteral("Internet will stop in %1 minutes.\nInternet s'arrêtera dans %1 minutes.").arg(minutes);
}
