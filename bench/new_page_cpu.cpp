// SPDX-License-Identifier: GPL-3.0-or-later
// Measures, from outside, the processor time the real tolvane spends on each newly visited page
// while its black list holds the UT1 lists and every UT1 category is imported, and its resident size
// once the indexes are built, after the visits, after the black list changed and its index was built
// again, and at its highest, each beside its goal. Run it inside the test desktop, on a release build:
//   scripts/e2e-env --chromium --pages tests/e2e/pages -- build/perf/bench/tolvane_new_page_cpu [PAGES]
// PAGES (default 50) is the number of new addresses visited one after another in one tab.
//
// Only an address Sentrel has not seen yet goes through the list lookups, so each visit is
// clean.html under a query string of its own. The idle rate measured just before is taken off
// the time spent on the visits, which leaves what the pages themselves cost.

#include "browser_driver.h"
#include "desktop.h"
#include "sentrel_process.h"
#include "test_pages.h"
#include "ut1_database.h"

#include <QElapsedTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kGoalMs = 5;
// The whole program, with the UT1 lists on the black list and every UT1 category imported, stays
// within 100 MiB, at its highest too. Visits must not make it grow: what a visit leaves (a line of
// history) is a few bytes.
constexpr double kStartGoalMiB = 100;
constexpr double kHighestGoalMiB = 100;
constexpr double kGrowthGoalMiB = 4;
// The scan looks at the browser every 100 ms: a page has met several scans once tolvane has
// been quiet this long after its load.
constexpr auto kQuietWindow = 400ms;

double mebibytes(qint64 bytes)
{
    return static_cast<double>(bytes) / (1024 * 1024);
}

const char* verdict(double value, double goal)
{
    return value <= goal ? "goal met" : "ABOVE the goal";
}

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

struct Visit {
    bool loaded = false;
    Clock::time_point loadedAt;
};

// Navigates the watched tab and waits for the page's load event.
Visit visit(BrowserDriver& driver, const std::string& session, const std::string& address)
{
    const Clock::time_point asked = Clock::now();
    driver.navigate(session, address);
    const auto loaded = driver.waitForEvent(
        [&](const BrowserDriver::Event& event) {
            return event.sessionId == session && event.method == "Page.loadEventFired" &&
                   event.received > asked;
        },
        10s);
    return loaded ? Visit{true, loaded->received} : Visit{};
}

int fail(const char* why)
{
    std::printf("%s\nRESULT: no measurement\n", why);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const int pages = std::clamp(argc > 1 ? std::atoi(argv[1]) : 50, 1, 9999);
    if (qEnvironmentVariableIsEmpty("TOLVANE_E2E_BROWSER") ||
        qEnvironmentVariableIsEmpty("TOLVANE_E2E_PAGES_URL")) {
        std::fprintf(
            stderr,
            "no Chromium or no pages: run this inside scripts/e2e-env --chromium --pages tests/e2e/pages\n");
        return 2;
    }

    // The data folder of a first start, with the UT1 lists and one entry of our own on the
    // black list: the entry makes a page of the second host name a listed page.
    SentrelProcess sentrel;
    // The start on the UT1 lists, the idle measure, each visit in a second or so, and the build of
    // the black list's index again.
    sentrel.prepareDataFolder(std::chrono::seconds(300 + 2 * pages));
    sentrel.useTestBrowser();
    QElapsedTimer filling;
    filling.start();
    const std::string listedPage = testPageOnOtherHost("listed.html");
    const QString listedEntry =
        QUrl(QString::fromStdString(listedPage)).authority() + QStringLiteral("/games");
    const Result<qsizetype> ut1Entries = loadUt1Lists(sentrel.folder().sitesDatabase(), {listedEntry});
    if (!ut1Entries.ok())
        return fail(qPrintable(ut1Entries.error()));
    std::printf("black list: %lld UT1 entries and %s, and every UT1 category imported, put in sites.db in "
                "%.1f s\n",
                static_cast<long long>(ut1Entries.value()), qPrintable(listedEntry),
                static_cast<double>(filling.elapsed()) / 1000);
    std::fflush(stdout);

    // Tolvane starts before any browser is open, as it does when the child logs in.
    const Clock::time_point launched = Clock::now();
    sentrel.start();
    if (!desktop::waitFor([] { return desktop::hasTrayIcon(QStringLiteral("tolvane")); }, 20000))
        return fail("tolvane shows no tray icon after 20 s");
    // Idle is under 5 % of one core for two seconds in a row; whatever the start does in the
    // background (reading the list, building what the lookups need) is over by then.
    const bool settled = sentrel.waitUntilQuiet(2s, 0.1, 180s);
    const double startCpu = sentrel.cpuSeconds();
    // It went idle when the quiet two seconds began.
    const double startSeconds = seconds(Clock::now() - launched - 2s);
    if (!sentrel.running())
        return fail("tolvane ended during its start");
    std::printf("start: tray icon up and tolvane idle %.1f s after its launch, %.2f s of CPU%s\n",
                startSeconds, startCpu,
                settled ? "" : " (it was still busy after 180 s: measuring all the same)");
    const double startMiB = mebibytes(sentrel.resident().now);
    std::printf("resident after the start, the indexes built: %.1f MiB (goal: at most %.0f MiB): %s\n",
                startMiB, kStartGoalMiB, verdict(startMiB, kStartGoalMiB));
    std::fflush(stdout);

    BrowserDriver driver;
    if (!driver.connect(sentrel.openBrowser()))
        return fail("the browser tolvane starts does not answer");
    const std::string tab = driver.openTab("about:blank");
    const std::string session = driver.watch(tab);
    const std::string warningPage =
        QUrl::fromLocalFile(sentrel.folder().warningPage()).toString().toStdString();

    // A first page, so that the tab is known to tolvane and the idle state is the state between
    // two visits: one tab on a page already judged.
    const std::string firstPage = testPage("clean.html?first");
    if (!visit(driver, session, firstPage).loaded)
        return fail("clean.html does not load");
    sentrel.waitUntilQuiet(2s, 0.1, 60s);
    if (const std::string shown = driver.addressOf(tab); shown != firstPage)
        return fail(("clean.html, which is on no list, did not stay in its tab (it shows \"" + shown +
                     "\"): nothing to measure")
                        .c_str());

    const auto idleLength = 10s;
    const double idleBefore = sentrel.cpuSeconds();
    std::this_thread::sleep_for(idleLength);
    const double idleRate = (sentrel.cpuSeconds() - idleBefore) / seconds(idleLength);
    std::printf("idle: %.2f %% of one core over %.0f s\n", 100 * idleRate, seconds(idleLength));
    std::fflush(stdout);

    // One address after another in the same tab, each left alone until tolvane has been quiet
    // long enough after its load to have judged it.
    int passed = 0;
    int replaced = 0;
    int notLoaded = 0;
    int busy = 0;
    qint64 highestDuringVisits = 0;
    const double visitsBefore = sentrel.cpuSeconds();
    const Clock::time_point visitsStart = Clock::now();
    for (int n = 1; n <= pages; ++n) {
        // Four digits: no address is the start of another, as the history matches by containment.
        const std::string address =
            testPage(QStringLiteral("clean.html?n=%1").arg(n, 4, 10, QLatin1Char('0')).toStdString());
        if (!visit(driver, session, address).loaded) {
            ++notLoaded;
            continue;
        }
        // One tick of the kernel's count more than the idle rate: a lone tick may fall either way.
        if (!sentrel.waitUntilQuiet(kQuietWindow, idleRate * seconds(kQuietWindow) + 0.015, 10s))
            ++busy;
        highestDuringVisits = std::max(highestDuringVisits, sentrel.resident().now);
        const std::string shown = driver.addressOf(tab);
        if (shown == address)
            ++passed;
        else if (shown == warningPage)
            ++replaced;
    }
    const double visitsSeconds = seconds(Clock::now() - visitsStart);
    const double visitsCpu = sentrel.cpuSeconds() - visitsBefore;
    const qint64 afterVisits = sentrel.resident().now;
    const double idleShare = idleRate * visitsSeconds;
    const double perPageMs = 1000 * (visitsCpu - idleShare) / pages;
    std::printf("new pages: %d visited in %.1f s; tolvane CPU %.2f s, of which %.2f s at the idle rate\n",
                pages, visitsSeconds, visitsCpu, idleShare);
    std::printf("  passed (still shown after tolvane went quiet): %d; replaced by the warning page: %d; "
                "not loaded: %d; tolvane still busy after 10 s: %d\n",
                passed, replaced, notLoaded, busy);
    const double growthMiB = mebibytes(afterVisits) - startMiB;
    std::printf(
        "resident after the visits: %.1f MiB, %+.1f MiB since the start (goal: at most %.0f MiB more): "
        "%s; highest after a visit: %.1f MiB\n",
        mebibytes(afterVisits), growthMiB, kGrowthGoalMiB, verdict(growthMiB, kGrowthGoalMiB),
        mebibytes(highestDuringVisits));
    std::fflush(stdout);

    // A listed page must still be sent to the warning page, or the figure above says nothing.
    const Visit listed = visit(driver, session, listedPage);
    const auto warned =
        listed.loaded ? driver.waitForEvent(
                            [&](const BrowserDriver::Event& event) {
                                return event.sessionId == session && event.method == "Page.frameNavigated" &&
                                       event.received > listed.loadedAt &&
                                       event.params["frame"].value("url", std::string()) == warningPage;
                            },
                            10s)
                      : std::nullopt;
    if (warned)
        std::printf("listed page %s: replaced by the warning page %lld ms after its load\n",
                    listedPage.c_str(),
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               warned->received - listed.loadedAt)
                                               .count()));
    else
        std::printf("listed page %s: NOT replaced by the warning page within 10 s\n", listedPage.c_str());

    // Another program adds to the black list, as an import does: tolvane drops the index and builds
    // it again, which must leave it no larger than the first build did.
    if (const Status added =
            addToBlackList(sentrel.folder().sitesDatabase(), {QStringLiteral("rebuilt.example")});
        !added.ok())
        return fail(qPrintable(added.error()));
    sentrel.waitUntilQuiet(2s, 0.1, 180s);
    const SentrelProcess::Resident rebuilt = sentrel.resident();
    const double rebuiltMiB = mebibytes(rebuilt.now);
    std::printf("resident after the black list changed and its index was built again: %.1f MiB, %+.1f MiB "
                "since the start (goal: at most %.0f MiB more): %s\n",
                rebuiltMiB, rebuiltMiB - startMiB, kGrowthGoalMiB,
                verdict(rebuiltMiB - startMiB, kGrowthGoalMiB));
    const double highestMiB = mebibytes(rebuilt.highest);
    std::printf("resident at its highest, the start and the second build included: %.1f MiB (goal: at most "
                "%.0f MiB): %s\n",
                highestMiB, kHighestGoalMiB, verdict(highestMiB, kHighestGoalMiB));

    const bool sound = passed == pages && warned.has_value() && sentrel.running();
    std::printf("RESULT: %.1f ms of tolvane CPU per newly visited page (goal: at most %.0f ms): %s; "
                "%d of %d pages judged and passed%s\n",
                perPageMs, kGoalMs, perPageMs <= kGoalMs ? "goal met" : "ABOVE the goal", passed, pages,
                sound ? "" : "; the run is NOT sound, see above");
    return sound ? 0 : 1;
}
