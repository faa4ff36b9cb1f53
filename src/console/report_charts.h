// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/report_series.h"

class QChart;

// The Reports page's charts, each new and the caller's to own.

// The minutes of each day as bars, and the day's limit as a line over them.
QChart* minutesChart(const ReportSeries& series);
// The pages blocked, a slice for each reason.
QChart* reasonsChart(const ReportSeries& series);
// Sites and their counts as bars, the most counted at the top.
QChart* sitesChart(const QString& title, const QString& counted, const QList<Counted>& sites);
