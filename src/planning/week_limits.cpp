// SPDX-License-Identifier: GPL-3.0-or-later
#include "planning/week_limits.h"

#include <QSettings>

#include <algorithm>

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

Status synced(QSettings& settings)
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return Status::failure(QStringLiteral("The settings %1 cannot be written.").arg(settings.fileName()));
    return Status::success();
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
    if (const Status valid = checkMinutes(minutes); !valid.ok())
        return valid;
    QSettings settings(settingsFile, QSettings::IniFormat);
    if (days.isEmpty()) {
        settings.setValue(kEveryDay, minutes);
        for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
            settings.remove(keyOf(static_cast<Qt::DayOfWeek>(day)));
    } else {
        for (const Qt::DayOfWeek day : days)
            settings.setValue(keyOf(day), minutes);
    }
    return synced(settings);
}

Status WeekLimits::checkMinutes(int minutes)
{
    if (minutes < 0 || minutes > kWholeDay)
        return Status::failure(
            QStringLiteral("A day's limit is from 0 to %1 minutes, not %2.").arg(kWholeDay).arg(minutes));
    return Status::success();
}

Status WeekLimits::writeWeek(const QString& settingsFile, const WeekLimits& limits)
{
    for (const int minutes : limits.minutes) {
        if (const Status valid = checkMinutes(minutes); !valid.ok())
            return valid;
    }
    // A week of one limit is kept as every day's, as a parent setting it on the machine keeps it.
    const int first = limits.minutes.front();
    if (std::all_of(limits.minutes.cbegin(), limits.minutes.cend(),
                    [&](int minutes) { return minutes == first; }))
        return write(settingsFile, {}, first);
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.setValue(kEveryDay, *std::min_element(limits.minutes.cbegin(), limits.minutes.cend()));
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        settings.setValue(keyOf(static_cast<Qt::DayOfWeek>(day)),
                          limits.minutes[static_cast<std::size_t>(day - 1)]);
    return synced(settings);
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
