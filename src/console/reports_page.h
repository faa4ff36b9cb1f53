// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "console/child_page.h"
#include "console/report_series.h"

#include <array>
#include <functional>

class QChart;
class QChartView;
class QComboBox;
class QFormLayout;
class QPushButton;

// The console's page of what a protected child did over the last week or month: its minutes
// each day against the day's limit, the pages blocked per reason, the sites most visited and
// most blocked; and the same figures exported for a spreadsheet. When the computer follows groups
// of a central server, the parent may choose a group instead: its figures are those of all its
// machines, as the server sums them up.
class ReportsPage : public ChildPage {
    Q_OBJECT

public:
    // Asks the parent where to write the report, offering `suggested`; empty when they gave up.
    using AskFile = std::function<QString(const QString& suggested)>;

    ReportsPage(ParentsService& service, AskFile askFile, QWidget* parent = nullptr);

private:
    // The groups followed change on their own: they are asked again with the children.
    void childChosen() override;
    void showChild() override;
    // Offers the child and each of `groups`, keeping the group chosen while it is offered.
    void offerGroups(const QStringList& groups);
    // The group whose report is chosen; empty for the chosen child's.
    QString groupChosen() const;
    // Asks the service for the days of `account`, to show if no later ask overtook `asked`.
    void askUsage(int asked, const QString& account, int days, const std::array<int, 7>& weekLimits);
    void showGroup(const QString& group);
    // Shows the report an ask brought, and makes it the one an export writes, named `whose`.
    void shown(const ReportSeries& series, const QString& whose);
    void showReport(const ReportSeries& series);
    void exportCsv();
    int daysChosen() const;

    AskFile m_askFile;
    QComboBox* m_whose;
    QComboBox* m_days;
    QFormLayout* m_choices;
    QPushButton* m_export;
    QChartView* m_minutes;
    QChartView* m_reasons;
    QChartView* m_visited;
    QChartView* m_blocked;
    // The report shown and whose it is (a child, or a group's part of a file name), what an
    // export writes.
    ReportSeries m_shown;
    QString m_shownWhose;
    // Each ask is numbered: an answer to one that a later ask overtook is not shown.
    int m_asked = 0;
};
