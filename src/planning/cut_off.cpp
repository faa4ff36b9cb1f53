// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/cut_off.h"

#include "planning/connection_time.h"
#include "planning/plan_check.h"

#include <algorithm>

namespace {

// Smallest first: the nearest warning a moment falls under is the one to give.
constexpr int kWarningMinutes[] = {1, 5};

struct Period {
    QDateTime from;
    QDateTime to;
};

// The period an entry gives `day`, read as outOfPlan reads it: an end of "00:00:00" is midnight at
// the end of the day. None for an entry of another day or one whose times cannot be read.
std::optional<Period> periodOn(const QString& entry, QDate day)
{
    if (entry.isEmpty() || entry.front() != planDayCode(day))
        return std::nullopt;
    const QTime start = QTime::fromString(entry.mid(2, 8), QStringLiteral("HH:mm:ss"));
    const QString endText = entry.mid(13, 8);
    const QTime end = QTime::fromString(endText, QStringLiteral("HH:mm:ss"));
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return Period{QDateTime(day, start), endText == QLatin1String("00:00:00") ? QDateTime(day.addDays(1), end)
                                                                              : QDateTime(day, end)};
}

// The end of the period of today's plan that holds `moment` and lasts longest; none when no
// period holds it. Mirrors outOfPlan: a period excludes its own start and end.
std::optional<QDateTime> furthestEndHolding(const QStringList& plan, const QDateTime& moment)
{
    std::optional<QDateTime> furthest;
    for (const QString& entry : plan) {
        const std::optional<Period> period = periodOn(entry, moment.date());
        if (period && moment > period->from && moment < period->to && (!furthest || period->to > *furthest))
            furthest = period->to;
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
                                         const std::optional<QDateTime>& connectionStart,
                                         int timeLimitMinutes)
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

std::optional<QDateTime> nextAllowedMoment(const QStringList& plan, const QDateTime& from)
{
    // A week ahead holds every day's entries once more, today's included.
    constexpr int kDaysAhead = 7;
    std::optional<QDateTime> earliest;
    for (int days = 0; days <= kDaysAhead; ++days) {
        for (const QString& entry : plan) {
            const std::optional<Period> period = periodOn(entry, from.date().addDays(days));
            if (!period)
                continue;
            const QDateTime first = std::max(period->from.addSecs(1), from);
            if (first < period->to && (!earliest || first < *earliest))
                earliest = first;
        }
    }
    return earliest;
}

namespace {

const char* const kEnglishDays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                    "Friday", "Saturday", "Sunday"};
const char* const kFrenchDays[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};

QString bothLanguages(const QString& english, const QString& french)
{
    return QStringLiteral("Internet is over%1\nInternet est coupé%2").arg(english, french);
}

} // namespace

QString cutOffText(const QStringList& plan, const QDateTime& now, bool byTimeLimit)
{
    const QDate tomorrow = now.date().addDays(1);
    // The limit holds until tomorrow at least; the plan may keep browsing stopped longer still.
    const std::optional<QDateTime> allowed =
        nextAllowedMoment(plan, byTimeLimit ? QDateTime(tomorrow, QTime(0, 0)) : now);
    if (!allowed)
        return bothLanguages(QStringLiteral(": no hour is allowed in the planning of connection"),
                             QStringLiteral(" : aucune heure n'est permise dans le planning de connexion"));
    const QString time = allowed->toString(QStringLiteral("HH:mm"));
    const qint64 days = now.date().daysTo(allowed->date());
    if (days == 0)
        return bothLanguages(QStringLiteral(" until ") + time, QStringLiteral(" jusqu'à ") + time);
    if (days == 1 && byTimeLimit)
        return bothLanguages(QStringLiteral(" until tomorrow"), QStringLiteral(" jusqu'à demain"));
    if (days == 1)
        return bothLanguages(QStringLiteral(" until tomorrow at ") + time,
                             QStringLiteral(" jusqu'à demain à ") + time);
    const int day = allowed->date().dayOfWeek() - 1;
    // A week on, the day's name alone would name today.
    const bool nextWeek = days >= 7;
    return bothLanguages(
        QStringLiteral(" until %1%2 at %3")
            .arg(nextWeek ? QStringLiteral("next ") : QString(), QLatin1String(kEnglishDays[day]), time),
        QStringLiteral(" jusqu'à %1%2 à %3")
            .arg(QLatin1String(kFrenchDays[day]), nextWeek ? QStringLiteral(" prochain") : QString(), time));
}

QString cutOffWarningText(int minutes)
{
    if (minutes == 1)
        return QStringLiteral("Internet will stop in 1 minute.\nInternet s'arrêtera dans 1 minute.");
    return QStringLiteral("Internet will stop in %1 minutes.\nInternet s'arrêtera dans %1 minutes.")
        .arg(minutes);
}
