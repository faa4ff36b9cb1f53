// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/week_limits.h"

#include <QSettings>

namespace {

constexpr std::array<const char*, 7> kWeekDayNames{"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

const QString kEveryDay = QStringLiteral("service/daily_limit");

QString keyOf(Qt::DayOfWeek day)
{
    return QStringLiteral("service/limit_") + dayName(day);
}

// A stored value a parent may have mistyped by hand counts as no limit, as a missing one does.
std::optional<int> minutesIn(const QSettings& settings, const QString& key)
{
    bool ok = false;
    const int minutes = settings.value(key).toInt(&ok);
    if (!ok || minutes < 0)
        return std::nullopt;
    return std::min(minutes, WeekLimits::kWholeDay);
}

} // namespace

WeekLimits WeekLimits::read(const QString& settingsFile)
{
    const QSettings settings(settingsFile, QSettings::IniFormat);
    WeekLimits limits;
    const int everyDay = minutesIn(settings, kEveryDay).value_or(kWholeDay);
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        limits.minutes[static_cast<std::size_t>(day - 1)] =
            minutesIn(settings, keyOf(static_cast<Qt::DayOfWeek>(day))).value_or(everyDay);
    return limits;
}

Status WeekLimits::write(const QString& settingsFile, const QList<Qt::DayOfWeek>& days, int minutes)
{
    if (minutes < 0 || minutes > kWholeDay)
        return Status::failure(
            QStringLiteral("A day's limit is from 0 to %1 minutes, not %2.").arg(kWholeDay).arg(minutes));
    QSettings settings(settingsFile, QSettings::IniFormat);
    if (days.isEmpty()) {
        settings.setValue(kEveryDay, minutes);
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
            settings.remove(keyOf(static_cast<Qt::DayOfWeek>(day)));
    } else {
        for (const Qt::DayOfWeek day : days)
            settings.setValue(keyOf(day), minutes);
    }
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return Status::failure(QStringLiteral("The settings %1 cannot be written.").arg(settingsFile));
    return Status::success();
}

std::optional<Qt::DayOfWeek> dayOfWeekNamed(const QString& name)
{
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
        if (name == dayName(static_cast<Qt::DayOfWeek>(day)))
            return static_cast<Qt::DayOfWeek>(day);
    }
    return std::nullopt;
}

QString dayName(Qt::DayOfWeek day)
{
    return QLatin1String(kWeekDayNames[static_cast<std::size_t>(day - 1)]);
}
