// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/report_series.h"

#include <QString>

// What each chart of the Reports page shows, in words, for a screen reader to say: a chart is a
// picture to one. The days and the entries without a count are left out.
QString minutesDescription(const ReportSeries& series);
QString reasonsDescription(const ReportSeries& series);
QString sitesDescription(const QList<Counted>& sites);
