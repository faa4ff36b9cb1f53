// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QStringList>

// The day code of the plan file: Sunday 1, Monday 2, ... Saturday 7.
QChar planDayCode(QDate date);

// 1 when `now` lies outside every period of today's entries, 0 inside one. A period excludes its
// own start and end to the second; an end of "00:00:00" is midnight at the end of the day. An
// entry of another day, an incomplete one or one whose times cannot be read changes nothing.
int outOfPlan(const QStringList& plan, const QDateTime& now);
