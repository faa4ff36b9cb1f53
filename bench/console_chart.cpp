// SPDX-License-Identifier: GPL-3.0-or-later
// The parents' console's minutes chart over 30 days: the service's rows turned into series, the
// chart built and drawn into a picture, each time anew, as the Reports page does when a parent
// chooses a child or the month (goal: 100 ms). The page's four charts are drawn besides. Runs
// offscreen unless a display is given; the figure is a release build's:
//   cmake -S . -B build/perf -G Ninja -DCMAKE_BUILD_TYPE=Release
//   ninja -C build/perf sentrel_console_chart_bench && build/perf/bench/sentrel_console_chart_bench
#include "console/report_charts.h"
#include "console/report_series.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <benchmark/benchmark.h>

namespace {

constexpr int kDays = 30;
constexpr double kGoalMs = 100;
const QSize kDrawnSize(800, 450);

// A month as a busy child's machine keeps it: every day's minutes, a few reasons, thirty sites
// visited and ten blocked each day.
QList<UsageLine> monthOfRows(QDate today)
{
    QList<UsageLine> rows;
    const QString reasons[] = {QStringLiteral("black list"), QStringLiteral("category games"),
                               QStringLiteral("out of plan"), QStringLiteral("words")};
    for (int ago = 0; ago < kDays; ++ago) {
        const QDate day = today.addDays(-ago);
        rows << UsageLine{UsageLine::Kind::Minutes, day, QString(), 30 + (ago * 37) % 150};
        for (int reason = 0; reason < 4; ++reason)
            rows << UsageLine{UsageLine::Kind::Blocked, day, reasons[reason], 1 + (ago + reason) % 6};
        for (int site = 0; site < 30; ++site)
            rows << UsageLine{UsageLine::Kind::Visited, day,
                              QStringLiteral("site%1.example").arg((site + ago) % 60), 1 + (site * ago) % 9};
        for (int site = 0; site < 10; ++site)
            rows << UsageLine{UsageLine::Kind::BlockedSite, day,
                              QStringLiteral("blocked%1.example").arg((site + ago) % 25), 1 + site % 4};
    }
    return rows;
}

const std::array<int, 7> kWeek{90, 90, 60, 90, 90, 150, 150};

// Draws `chart` as its view on the page shows it; the view takes the chart and frees it.
void draw(QChart* chart, QImage& picture)
{
    QChartView view(chart);
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(kDrawnSize);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    view.render(&painter);
}

// The first draw pays for the fonts as the page's first does: the slowest is the one to watch.
double minutesSlowestMs = 0;

void BM_MinutesChartOf30Days(benchmark::State& state)
{
    const QDate today = QDate::currentDate();
    const QList<UsageLine> rows = monthOfRows(today);
    QImage picture(kDrawnSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        draw(minutesChart(reportSeriesOf(rows, today, kDays, kWeek)), picture);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        minutesSlowestMs = std::max(minutesSlowestMs, ms);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["slowest_ms"] = minutesSlowestMs;
}
BENCHMARK(BM_MinutesChartOf30Days)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ReportsPageChartsOf30Days(benchmark::State& state)
{
    const QDate today = QDate::currentDate();
    const QList<UsageLine> rows = monthOfRows(today);
    QImage picture(kDrawnSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const ReportSeries series = reportSeriesOf(rows, today, kDays, kWeek);
        draw(minutesChart(series), picture);
        draw(reasonsChart(series), picture);
        draw(sitesChart(QStringLiteral("Sites most visited"), QStringLiteral("Visits"), series.mostVisited),
             picture);
        draw(sitesChart(QStringLiteral("Sites most blocked"), QStringLiteral("Pages"), series.mostBlocked),
             picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_ReportsPageChartsOf30Days)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (minutesSlowestMs > 0)
        std::printf(
            "The minutes chart of 30 days, built and drawn: %.1f ms at the slowest (goal: %.0f ms: %s)\n",
            minutesSlowestMs, kGoalMs, minutesSlowestMs <= kGoalMs ? "goal met" : "GOAL MISSED");
    return 0;
}
