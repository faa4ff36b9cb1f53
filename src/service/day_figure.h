// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QDate>
#include <QString>

#include <optional>

// A figure the service keeps for one day in a small file of its own, root's alone, as one line:
// the day (YYYY-MM-DD) and the number.
struct DayFigure {
    QDate day;
    qint64 value = 0;
};

// What `file` holds; nothing when it is missing or not of that form.
std::optional<DayFigure> readDayFigure(const QString& file);
Status writeDayFigure(const QString& file, const DayFigure& figure);
