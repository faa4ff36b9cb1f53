// SPDX-License-Identifier: GPL-3.0-or-later
#include "ten_open_pages.h"

#include <benchmark/benchmark.h>

namespace {

// One scan, with every page given a markup of its own first (outside the time measured) when
// `changed`, as pages that all changed since the last scan bring.
void scanOnce(benchmark::State& state, TenOpenPages& pages, bool changed)
{
    if (changed) {
        state.PauseTiming();
        pages.changeEveryPage();
        state.ResumeTiming();
    }
    pages.scanOnce();
}

// One scan pass on the UI thread over ten open pages already judged once, as happens ten times a
// second while a child leaves tabs open: each page of `chars` characters, every one of them changed
// since the scan before (changed:1, the count runs on every page), or none (changed:0, the count's
// memory answers).
void BM_ScanPassOverTenOpenPages(benchmark::State& state)
{
    TenOpenPages pages(state.range(0));
    for (auto _ : state)
        scanOnce(state, pages, state.range(1) == 1);
}
BENCHMARK(BM_ScanPassOverTenOpenPages)
    ->ArgsProduct({{2 * 1024, 1024 * 1024}, {1, 0}})
    ->ArgNames({"chars", "changed"})
    ->Unit(benchmark::kMicrosecond);

// The same pass, every page changed, once the history is at its budget, each page looked for in
// all of it: with the addresses of ordinary browsing (0), or with the longest a page can give, made
// of one letter over and over, as a page may keep making them (1).
void BM_ScanPassWithTheHistoryFull(benchmark::State& state)
{
    TenOpenPages pages(2 * 1024);
    const QString repeated(4000, QLatin1Char('x'));
    for (int n = 0; pages.history.text().size() * 2 < VisitHistory::kBudgetBytes - 8 * 1024; ++n) {
        pages.history.RecordVisit(
            state.range(0) == 0 ? QStringLiteral("https://www.site-%1.example.com/some/page.html").arg(n)
                                : QStringLiteral("http://site.example/?n=%1&").arg(n) + repeated);
    }
    // The open pages are the newest visits: were they pushed out, they would be judged again.
    pages.recordVisits();
    for (auto _ : state)
        scanOnce(state, pages, true);
}
BENCHMARK(BM_ScanPassWithTheHistoryFull)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
