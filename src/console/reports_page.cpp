// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/reports_page.h"

#include "console/report_charts.h"
#include "console/report_csv.h"
#include "console/report_descriptions.h"

#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDayChoices[] = {7, 30};

QChartView* chartView(QWidget* parent, const QString& name)
{
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(name);
    view->setMinimumSize(320, 220);
    // A chart says nothing to the keys, but a reader of the screen reaches it by them.
    view->setFocusPolicy(Qt::TabFocus);
    return view;
}

// Shows `chart` in `view` in place of the one it showed, which the view gives up without freeing.
void replaceChart(QChartView* view, QChart* chart)
{
    QChart* before = view->chart();
    view->setChart(chart);
    delete before;
}

} // namespace

ReportsPage::ReportsPage(ParentsService& service, AskFile askFile, QWidget* parent)
    : ChildPage(service, parent)
    , m_askFile(std::move(askFile))
    , m_whose(new QComboBox(this))
    , m_days(new QComboBox(this))
    , m_choices(new QFormLayout)
    , m_export(new QPushButton(tr("&Export to CSV..."), this))
    , m_minutes(chartView(this, tr("Minutes a day")))
    , m_reasons(chartView(this, tr("Pages blocked per reason")))
    , m_visited(chartView(this, tr("Sites most visited")))
    , m_blocked(chartView(this, tr("Sites most blocked")))
{
    m_whose->setAccessibleName(tr("Whose report"));
    m_days->setAccessibleName(tr("Days shown"));
    for (const int days : kDayChoices)
        m_days->addItem(tr("The last %1 days").arg(days), days);
    m_export->setEnabled(false);

    auto* choices = new QHBoxLayout;
    m_choices->addRow(tr("Re&port of:"), m_whose);
    m_choices->addRow(tr("&Days:"), m_days);
    offerGroups({});
    choices->addLayout(m_choices);
    choices->addStretch();
    choices->addWidget(m_export, 0, Qt::AlignBottom);

    auto* charts = new QGridLayout;
    charts->addWidget(m_minutes, 0, 0);
    charts->addWidget(m_reasons, 0, 1);
    charts->addWidget(m_visited, 1, 0);
    charts->addWidget(m_blocked, 1, 1);

    parts()->addLayout(choices);
    parts()->addLayout(charts, 1);
    endParts();

    connect(m_whose, &QComboBox::currentIndexChanged, this, &ReportsPage::showChild);
    connect(m_days, &QComboBox::currentIndexChanged, this, &ReportsPage::showChild);
    connect(m_export, &QPushButton::clicked, this, &ReportsPage::exportCsv);
    showReport(reportSeriesOf({}, QDate::currentDate(), daysChosen(), {}));
}

int ReportsPage::daysChosen() const
{
    return m_days->currentData().toInt();
}

QString ReportsPage::groupChosen() const
{
    return m_whose->currentData().toString();
}

void ReportsPage::childChosen()
{
    m_service.centralStatus([this](const Result<CentralServerStatus>& central) {
        emit answered();
        // Without an answer the groups offered stay: the report asked says what is wrong.
        if (central.ok())
            offerGroups(central.value().groups);
        showChild();
    });
}

void ReportsPage::offerGroups(const QStringList& groups)
{
    const QString chosen = groupChosen();
    {
        const QSignalBlocker quiet(m_whose);
        m_whose->clear();
        m_whose->addItem(tr("The child chosen above"), QString());
        for (const QString& group : groups)
            m_whose->addItem(tr("Group \"%1\"").arg(group), group);
        m_whose->setCurrentIndex(std::max(0, m_whose->findData(chosen)));
    }
    // A computer that follows no group has only its children's reports.
    m_choices->setRowVisible(m_whose, !groups.isEmpty());
}

void ReportsPage::showChild()
{
    const QString group = groupChosen();
    setChildChoiceEnabled(group.isEmpty());
    if (!group.isEmpty())
        return showGroup(group);
    const QString account = child();
    if (account.isEmpty())
        return;
    const int asked = ++m_asked;
    const int days = daysChosen();
    // The limits of the week draw the line over the minutes.
    m_service.status(account, [this, asked, account, days](const Result<ChildStatus>& status) {
        emit answered();
        if (asked != m_asked)
            return;
        if (status.ok())
            askUsage(asked, account, days, status.value().weekLimits);
        else
            say(status.error());
    });
}

void ReportsPage::askUsage(int asked, const QString& account, int days, const std::array<int, 7>& weekLimits)
{
    m_service.usage(account, days, [=, this](const Result<QList<UsageLine>>& lines) {
        emit answered();
        if (asked != m_asked)
            return;
        if (!lines.ok()) {
            say(lines.error());
            return;
        }
        shown(reportSeriesOf(lines.value(), QDate::currentDate(), days, weekLimits), account);
    });
}

void ReportsPage::showGroup(const QString& group)
{
    const int asked = ++m_asked;
    const int days = daysChosen();
    m_service.groupUsage(group, days, [=, this](const Result<GroupUsage>& usage) {
        emit answered();
        if (asked != m_asked)
            return;
        if (!usage.ok()) {
            say(usage.error());
            return;
        }
        std::array<int, 7> limits{};
        limits.fill(usage.value().dailyLimit);
        // A group's name is the server's free text: no folder of a file name.
        shown(reportSeriesOf(usage.value().lines, QDate::currentDate(), days, limits),
              tr("group-%1").arg(QString(group).replace(QLatin1Char('/'), QLatin1Char('-'))));
    });
}

void ReportsPage::shown(const ReportSeries& series, const QString& whose)
{
    say(QString());
    showReport(series);
    m_shownWhose = whose;
    m_export->setEnabled(true);
}

void ReportsPage::showReport(const ReportSeries& series)
{
    m_shown = series;
    replaceChart(m_minutes, minutesChart(series));
    replaceChart(m_reasons, reasonsChart(series));
    replaceChart(m_visited, sitesChart(tr("Sites most visited"), tr("Visits"), series.mostVisited));
    replaceChart(m_blocked, sitesChart(tr("Sites most blocked"), tr("Pages blocked"), series.mostBlocked));
    m_minutes->setAccessibleDescription(minutesDescription(series));
    m_reasons->setAccessibleDescription(reasonsDescription(series));
    m_visited->setAccessibleDescription(sitesDescription(series.mostVisited));
    m_blocked->setAccessibleDescription(sitesDescription(series.mostBlocked));
}

void ReportsPage::exportCsv()
{
    const QString file =
        m_askFile(tr("report-%1-%2.csv").arg(m_shownWhose, QDate::currentDate().toString(Qt::ISODate)));
    if (file.isEmpty())
        return;
    const Status written = writeReportCsv(m_shown, file);
    say(written.ok() ? tr("The report is written to %1.").arg(file) : written.error());
}
