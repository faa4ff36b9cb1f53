// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/child_page.h"
#include "console/report_series.h"

#include <array>
#include <functional>

class QChart;
class QChartView;
class QComboBox;
class QPushButton;

// The console's page of what a protected child did over the last week or month: its minutes
// each day against the day's limit, the pages blocked per reason, the sites most visited and
// most blocked; and the same figures exported for a spreadsheet.
class ReportsPage : public ChildPage {
    Q_OBJECT

public:
    // Asks the parent where to write the report, offering `suggested`; empty when they gave up.
    using AskFile = std::function<QString(const QString& suggested)>;

    ReportsPage(ParentsService& service, AskFile askFile, QWidget* parent = nullptr);

private:
    void showChild() override;
    // Asks the service for the days of `account`, to show if no later ask overtook `asked`.
    void askUsage(int asked, const QString& account, int days, const std::array<int, 7>& weekLimits);
    void showReport(const ReportSeries& series);
    void exportCsv();
    int daysChosen() const;

    AskFile m_askFile;
    QComboBox* m_days;
    QPushButton* m_export;
    QChartView* m_minutes;
    QChartView* m_reasons;
    QChartView* m_visited;
    QChartView* m_blocked;
    // The report shown and whose it is, what an export writes.
    ReportSeries m_shown;
    QString m_shownChild;
    // Each ask is numbered: an answer to one that a later ask overtook is not shown.
    int m_asked = 0;
};
