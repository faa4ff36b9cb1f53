// SPDX-License-Identifier: GPL-3.0-or-later
// Measures Sentrel against a real Chromium: the CPU it uses while ten tabs stay open, and how soon
// a forbidden page is sent to the warning page. Run it inside the test desktop:
//   scripts/e2e-env --chromium --pages tests/e2e/pages -- build/.../tolvane_browser_load [SECONDS]

#include "browser_driver.h"
#include "desktop.h"
#include "sentrel_process.h"
#include "test_pages.h"

#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

void reportCpu(BrowserDriver& driver, SentrelProcess& sentrel, const char* pageName, int seconds)
{
    driver.closeAllTabs();
    for (int tab = 0; tab < 10; ++tab)
        driver.openTab(testPage(pageName));
    std::this_thread::sleep_for(std::chrono::seconds(5));
    const double before = sentrel.cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double used = sentrel.cpuSeconds() - before;
    std::printf("cpu with 10 tabs of %-12s %5.2f %% of one core over %d s\n", pageName,
                100.0 * used / seconds, seconds);
}

// From the load of a forbidden page to the start of the warning page's load in the same tab.
void reportBlockingDelay(BrowserDriver& driver, const SentrelProcess& sentrel)
{
    const std::string warningPage =
        QUrl::fromLocalFile(sentrel.folder().warningPage()).toString().toStdString();
    driver.closeAllTabs();
    std::vector<long long> delays;
    for (int i = 0; i < 10; ++i) {
        const std::string session = driver.watch(driver.openTab("about:blank"));
        driver.navigate(session, testPage("counted.html"));
        const auto inSession = [&](const BrowserDriver::Event& event) { return event.sessionId == session; };
        const auto loaded = driver.waitForEvent(
            [&](const auto& event) { return inSession(event) && event.method == "Page.loadEventFired"; },
            std::chrono::seconds(10));
        if (!loaded) {
            std::printf("the forbidden page did not load\n");
            return;
        }
        const auto replaced = driver.waitForEvent(
            [&](const auto& event) {
                // Sentrel's navigation is the only one to start once the page has loaded.
                return inSession(event) && event.method == "Page.frameStartedLoading" &&
                       event.received > loaded->received;
            },
            std::chrono::seconds(10));
        if (!replaced || driver.waitForEvent(
                             [&](const auto& event) {
                                 return inSession(event) && event.method == "Page.frameNavigated" &&
                                        event.params["frame"].value("url", std::string()) == warningPage;
                             },
                             std::chrono::seconds(10)) == std::nullopt) {
            std::printf("the forbidden page was not replaced\n");
            return;
        }
        delays.push_back(
            std::chrono::duration_cast<std::chrono::milliseconds>(replaced->received - loaded->received)
                .count());
    }
    std::sort(delays.begin(), delays.end());
    std::printf(
        "from the load of a forbidden page to the warning page requested: median %lld ms, worst %lld ms\n",
        delays[delays.size() / 2], delays.back());
}

} // namespace

int main(int argc, char* argv[])
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    if (qEnvironmentVariableIsEmpty("TOLVANE_E2E_BROWSER")) {
        std::fprintf(stderr,
                     "no Chromium: run this inside scripts/e2e-env --chromium --pages tests/e2e/pages\n");
        return 2;
    }
    SentrelProcess sentrel;
    // Two measures of `seconds` each, and the start and the forbidden pages around them.
    sentrel.prepareDataFolder(std::chrono::seconds(2 * seconds + 120));
    sentrel.useTestBrowser();
    sentrel.start();
    desktop::waitFor([] { return desktop::hasTrayIcon(QStringLiteral("tolvane")); }, 20000);
    BrowserDriver driver;
    if (!driver.connect(sentrel.openBrowser())) {
        std::fprintf(stderr, "the browser tolvane starts does not answer\n");
        return 1;
    }

    reportCpu(driver, sentrel, "clean.html", seconds);
    reportCpu(driver, sentrel, "big.html", seconds);
    reportBlockingDelay(driver, sentrel);
    return 0;
}
