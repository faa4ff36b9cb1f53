#include "fake_browser.h"
#include "filter/browser_scan.h"
#include "filter/visit_history.h"

#include <benchmark/benchmark.h>

namespace {

class SilentBeeper final : public Beeper {
public:
    void beep() override {}
};

// One scan pass on the UI thread over ten open pages already judged once, as happens ten times a
// second while a child leaves tabs open. The argument is the size of each page in characters.
void BM_ScanPassOverTenOpenPages(benchmark::State& state)
{
    QStringList log;
    FakeBrowser browser(log);
    SilentBeeper beeper;
    BrowserScan scan(browser, beeper, QStringLiteral("file:///warning.htm"));
    VisitHistory history;
    const QString filler =
        QStringLiteral("<div class=\"article\"><p>Lorem ipsum dolor sit amet.</p></div>\n");
    for (int tab = 0; tab < 10; ++tab) {
        FakePage page;
        page.address = QStringLiteral("http://site-%1.example.org/page").arg(tab);
        QString markup;
        while (markup.size() < state.range(0))
            markup += filler;
        page.markup = markup;
        browser.open(QString::number(tab), page);
        history.RecordVisit(*page.address);
    }
    ScanState scanState;
    scanState.level = 3;
    QString pageMarkup;
    for (auto _ : state)
        benchmark::DoNotOptimize(scan.scanOnce(scanState, nullptr, pageMarkup, history));
}
BENCHMARK(BM_ScanPassOverTenOpenPages)->Arg(2 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMicrosecond);

} // namespace
