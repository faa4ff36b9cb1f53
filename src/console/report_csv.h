// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/report_series.h"
#include "core/result.h"

#include <QByteArray>
#include <QString>

// The report as a spreadsheet reads it (comma-separated, UTF-8): a line for each day, reason and
// site the page shows, under a line naming the columns.
QByteArray reportCsv(const ReportSeries& series);

// Writes the report to `file`, whole or not at all.
Status writeReportCsv(const ReportSeries& series, const QString& file);
