// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/time_notices.h"

#include "planning/cut_off.h"
#include "planning/plan_check.h"

#include <limits>

namespace {

constexpr int kWarningMinutes[] = {5, 1};

bool isOver(const ServiceTime& time)
{
    return time.secondsUntilOver == 0;
}

} // namespace

QString timeLeftTip(int minutes)
{
    return QStringLiteral("Sentrel: %1 min left today").arg(minutes);
}

QString sessionEndsTip(qint64 seconds)
{
    return QStringLiteral("Sentrel: the session ends in %1 s").arg(seconds);
}

QString sessionEndsText(qint64 seconds)
{
    return QStringLiteral("The session ends in %1 seconds: save your work.").arg(seconds);
}

QString requestAnswerText(const QString& state)
{
    if (state == QLatin1String("granted"))
        return QStringLiteral("A parent gave you more time.");
    return QStringLiteral("A parent said no to more time.");
}

TimeNotices::News TimeNotices::heard(const ServiceTime& time, const QStringList& plan, const QDateTime& now)
{
    News news;
    if (time.sessionEndsIn)
        news.tip = sessionEndsTip(*time.sessionEndsIn);
    else if (time.secondsUntilOver && !isOver(time))
        news.tip = timeLeftTip(static_cast<int>((*time.secondsUntilOver + 59) / 60));
    else
        news.tip = QStringLiteral("Sentrel");

    if (time.secondsUntilOver && !isOver(time)) {
        const int minutesLeft = static_cast<int>((*time.secondsUntilOver + 59) / 60);
        // More time given than the first warning's: the next end gets its warnings again.
        if (minutesLeft > kWarningMinutes[0])
            m_warnedAt = 0;
        for (const int threshold : kWarningMinutes) {
            if (minutesLeft <= threshold && (m_warnedAt == 0 || m_warnedAt > threshold)) {
                m_warnedAt = threshold;
                news.notices << cutOffWarningText(minutesLeft);
                break;
            }
        }
    } else if (!time.secondsUntilOver) {
        m_warnedAt = 0;
    }

    const bool wasOver = m_last && isOver(*m_last);
    if (isOver(time) && !wasOver) {
        // Stopped by the limit while the plan still allows: until tomorrow, or later by the plan.
        const bool byTheLimit = time.minutesLeft == 0 && outOfPlan(plan, now) == 0;
        QString said = cutOffText(plan, now, byTheLimit);
        if (time.sessionEndsIn)
            said += QLatin1Char('\n') + sessionEndsText(*time.sessionEndsIn);
        news.notices << said;
    }
    const bool answered = !time.request.isEmpty() && time.request != QLatin1String("waiting");
    const bool waited = m_last && m_last->request == QLatin1String("waiting");
    // A status the service sent before it counted the request, still on its way as the child
    // asked, tells the state of an earlier request of the day, if any.
    const bool countsTheRequest = m_askedWithLeft && time.requestsLeft < *m_askedWithLeft;
    if (answered && (waited || countsTheRequest))
        news.notices << requestAnswerText(time.request);
    if (countsTheRequest)
        m_askedWithLeft.reset();
    m_last = time;
    return news;
}

void TimeNotices::asked()
{
    m_askedWithLeft = m_last ? m_last->requestsLeft : std::numeric_limits<int>::max();
}
