// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/plan_check.h"

#include <optional>

namespace {

std::optional<QDateTime> at(QDate day, const QString& time)
{
    const QTime parsed = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    if (!parsed.isValid())
        return std::nullopt;
    return QDateTime(day, parsed);
}

} // namespace

QChar planDayCode(QDate date)
{
    // QDate counts Monday 1 to Sunday 7; the plan counts Sunday 1 to Saturday 7.
    return QChar(u'0' + date.dayOfWeek() % 7 + 1);
}

int outOfPlan(const QStringList& plan, const QDateTime& now)
{
    const QDate today = now.date();
    const QChar dayCode = planDayCode(today);
    int flag = 1;
    for (const QString& entry : plan) {
        if (entry.isEmpty() || entry.front() != dayCode)
            continue;
        const QString endText = entry.mid(13, 8);
        const auto start = at(today, entry.mid(2, 8));
        const auto end =
            endText == QLatin1String("00:00:00") ? at(today.addDays(1), endText) : at(today, endText);
        if (start && end && now > *start && now < *end)
            flag = 0;
    }
    return flag;
}
