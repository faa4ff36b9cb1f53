// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/report_charts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QLocale>
#include <QPieSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

// The context its texts are translated in.
struct ReportCharts {
    Q_DECLARE_TR_FUNCTIONS(ReportCharts)
};

QChart* titled(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

// A day's name on the axis: a week's days by their names, a month's by their dates, each of
// which a category axis must tell apart.
QString dayLabel(QDate day, qsizetype daysShown)
{
    return QLocale().toString(day, daysShown <= 7 ? QStringLiteral("ddd d") : QStringLiteral("d MMM"));
}

} // namespace

QChart* minutesChart(const ReportSeries& series)
{
    QChart* chart = titled(ReportCharts::tr("Minutes a day"));
    auto* used = new QBarSet(ReportCharts::tr("Minutes used"));
    auto* limit = new QLineSeries;
    limit->setName(ReportCharts::tr("Limit"));
    QStringList days;
    qint64 highest = 0;
    for (qsizetype index = 0; index < series.days.size(); ++index) {
        const DayOfUse& day = series.days.at(index);
        used->append(qreal(day.minutes));
        // A category axis puts its n-th category at n, so the line runs over the bars' middles.
        limit->append(qreal(index), day.limit);
        days << dayLabel(day.day, series.days.size());
        highest = std::max({highest, day.minutes, qint64(day.limit)});
    }
    auto* bars = new QBarSeries;
    bars->append(used);
    chart->addSeries(bars);
    chart->addSeries(limit);

    auto* dayAxis = new QBarCategoryAxis;
    dayAxis->append(days);
    auto* minutesAxis = new QValueAxis;
    minutesAxis->setLabelFormat(QStringLiteral("%d"));
    minutesAxis->setRange(0, std::max<qint64>(highest, 60));
    minutesAxis->applyNiceNumbers();
    chart->addAxis(dayAxis, Qt::AlignBottom);
    chart->addAxis(minutesAxis, Qt::AlignLeft);
    for (QAbstractSeries* drawn : chart->series()) {
        drawn->attachAxis(dayAxis);
        drawn->attachAxis(minutesAxis);
    }
    return chart;
}

QChart* reasonsChart(const ReportSeries& series)
{
    QChart* chart = titled(ReportCharts::tr("Pages blocked per reason"));
    auto* reasons = new QPieSeries;
    for (const Counted& reason : series.blockedByReason)
        reasons->append(ReportCharts::tr("%1: %2").arg(reason.what).arg(reason.count), qreal(reason.count));
    reasons->setLabelsVisible(true);
    chart->addSeries(reasons);
    chart->legend()->hide();
    return chart;
}

QChart* sitesChart(const QString& title, const QString& counted, const QList<Counted>& sites)
{
    QChart* chart = titled(title);
    auto* counts = new QBarSet(counted);
    QStringList names;
    // A horizontal axis's first category is at the bottom: the list goes in from its end.
    for (auto site = sites.crbegin(); site != sites.crend(); ++site) {
        counts->append(qreal(site->count));
        names << site->what;
    }
    auto* bars = new QHorizontalBarSeries;
    bars->append(counts);
    chart->addSeries(bars);
    auto* siteAxis = new QBarCategoryAxis;
    siteAxis->append(names);
    auto* countAxis = new QValueAxis;
    countAxis->setLabelFormat(QStringLiteral("%d"));
    countAxis->setRange(0, std::max<qreal>(sites.isEmpty() ? 0 : qreal(sites.first().count), 1));
    countAxis->applyNiceNumbers();
    chart->addAxis(siteAxis, Qt::AlignLeft);
    chart->addAxis(countAxis, Qt::AlignBottom);
    bars->attachAxis(siteAxis);
    bars->attachAxis(countAxis);
    chart->legend()->hide();
    return chart;
}
