// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The minutes a parent allows an account on each day of the week, kept in the [service] section
// of its settings: `daily_limit` for every day (what a central server's group gives as well), and
// `limit_mon` to `limit_sun` for the days a parent set apart. A day without either has no limit.
struct WeekLimits {
    static constexpr int kWholeDay = 24 * 60;

    // Monday first, as Qt::DayOfWeek counts from 1.
    std::array<int, 7> minutes{kWholeDay, kWholeDay, kWholeDay, kWholeDay, kWholeDay, kWholeDay, kWholeDay};

    int on(QDate day) const { return minutes[static_cast<std::size_t>(day.dayOfWeek() - 1)]; }

    static WeekLimits read(const QString& settingsFile);
    // Sets the limit of the days given, or of every day when none is: the days a parent had set
    // apart then follow the new value too.
    static Status write(const QString& settingsFile, const QList<Qt::DayOfWeek>& days, int minutes);
    // Sets every day's limit to the one `limits` gives it.
    static Status writeWeek(const QString& settingsFile, const WeekLimits& limits);
    // Whether `minutes` is a day's limit, from 0 to a whole day; why not otherwise.
    static Status checkMinutes(int minutes);

    bool operator==(const WeekLimits&) const = default;
};

// The day a parent names as mon, tue, wed, thu, fri, sat or sun, and back.
std::optional<Qt::DayOfWeek> dayOfWeekNamed(const QString& name);
QString dayName(Qt::DayOfWeek day);
