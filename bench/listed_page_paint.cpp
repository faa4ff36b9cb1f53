// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a listed address again and again in one tab of the browser the real tolvane starts, with a
// screencast of the tab running, and counts the frames that show the listed page. The black list
// holds the UT1 lists besides, and every UT1 category is imported, so the lookups are those of the
// heaviest rules a family may give. The page is of
// one colour that no other page shows, so a frame shows it when much of it is of that colour. The
// same page under an address no list names is opened first, to see that its frames are caught.
// Run it inside the test desktop, on a release build:
//   scripts/e2e-env --chromium --pages tests/e2e/pages -- build/perf/bench/tolvane_listed_page_paint [VISITS]
// VISITS (default 50) is how many times the listed address is opened.

#include "browser_driver.h"
#include "desktop.h"
#include "sentrel_process.h"
#include "test_pages.h"
#include "ut1_database.h"

#include <QImage>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// After the tab shows where it ended, frames already painted may still be on their way.
constexpr auto kLateFrames = 500ms;

struct Frames {
    int all = 0;
    int showingThePage = 0;
};

// True when at least a quarter of the picture is the page's own magenta.
bool showsThePage(const QImage& picture)
{
    qsizetype magenta = 0;
    qsizetype looked = 0;
    for (int y = 0; y < picture.height(); y += 4) {
        for (int x = 0; x < picture.width(); x += 4, ++looked) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.red() > 240 && pixel.green() < 16 && pixel.blue() > 240)
                ++magenta;
        }
    }
    return looked > 0 && magenta * 4 >= looked;
}

// Sends the tab to the address, waits until it shows `endsOn` (or 10 s), and counts the frames
// painted meanwhile. False when the tab never showed `endsOn`.
bool visit(BrowserDriver& driver, const std::string& tab, const std::string& session,
           const std::string& address, const std::string& endsOn, Frames& frames)
{
    driver.navigate(session, address);
    const bool ended = desktop::waitFor([&] { return driver.addressOf(tab) == endsOn; }, 10000);
    driver.waitForEvent([](const BrowserDriver::Event&) { return false; }, kLateFrames);
    for (const BrowserDriver::Event& frame : driver.takeEvents([&](const BrowserDriver::Event& event) {
             return event.method == "Page.screencastFrame" && event.sessionId == session;
         })) {
        const QByteArray png =
            QByteArray::fromBase64(QByteArray::fromStdString(frame.params.value("data", std::string())));
        ++frames.all;
        if (showsThePage(QImage::fromData(png, "PNG")))
            ++frames.showingThePage;
    }
    return ended;
}

int fail(const char* why)
{
    std::printf("%s\nRESULT: no measurement\n", why);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    const int visits = std::clamp(argc > 1 ? std::atoi(argv[1]) : 50, 1, 1000);
    if (qEnvironmentVariableIsEmpty("TOLVANE_E2E_BROWSER") ||
        qEnvironmentVariableIsEmpty("TOLVANE_E2E_PAGES_URL")) {
        std::fprintf(
            stderr,
            "no Chromium or no pages: run this inside scripts/e2e-env --chromium --pages tests/e2e/pages\n");
        return 2;
    }

    SentrelProcess sentrel;
    // The start on the UT1 lists, then each visit in a second or so.
    sentrel.prepareDataFolder(std::chrono::seconds(180 + 2 * visits));
    sentrel.useTestBrowser();
    const std::string listedPage = testPageOnOtherHost("painted.html");
    if (const Result<qsizetype> loaded =
            loadUt1Lists(sentrel.folder().sitesDatabase(), {QString::fromStdString(listedPage)});
        !loaded.ok())
        return fail(qPrintable(loaded.error()));
    sentrel.start();
    if (!desktop::waitFor([] { return desktop::hasTrayIcon(QStringLiteral("tolvane")); }, 20000))
        return fail("tolvane shows no tray icon after 20 s");
    // The lookups answer from their indexes once the start's work in the background is over.
    if (!sentrel.waitUntilQuiet(2s, 0.1, 180s))
        return fail("tolvane was still busy 180 s after its start");

    BrowserDriver driver;
    if (!driver.connect(sentrel.openBrowser()))
        return fail("the browser tolvane starts does not answer");
    const std::string tab = driver.openTab("about:blank");
    const std::string session = driver.watch(tab);
    if (!driver.screencast(session))
        return fail("the tab refuses a screencast");
    const std::string warningPage =
        QUrl::fromLocalFile(sentrel.folder().warningPage()).toString().toStdString();

    // The page where no list names it: its frames must be caught, or a count of none says nothing.
    Frames unlisted;
    for (int n = 1; n <= 3; ++n) {
        const std::string address = testPage("painted.html?unlisted=" + std::to_string(n));
        if (!visit(driver, tab, session, address, address, unlisted))
            return fail("painted.html, which no list names, did not stay in its tab");
    }
    std::printf("the page where no list names it, 3 visits: %d frames, %d of them showing the page\n",
                unlisted.all, unlisted.showingThePage);
    if (unlisted.showingThePage == 0)
        return fail("no frame of the page was caught even where it is allowed");

    Frames listed;
    int notWarned = 0;
    for (int n = 1; n <= visits; ++n) {
        if (!visit(driver, tab, session, listedPage + "?visit=" + std::to_string(n), warningPage, listed))
            ++notWarned;
    }
    std::printf("the listed page, %d visits: %d frames painted, %d of them showing the page (goal: 0): %s; "
                "visits that did not end on the warning page: %d\n",
                visits, listed.all, listed.showingThePage,
                listed.showingThePage == 0 ? "goal met" : "ABOVE the goal", notWarned);
    std::printf("RESULT: %d frames of the listed page in %d visits\n", listed.showingThePage, visits);
    return listed.showingThePage == 0 && notWarned == 0 ? 0 : 1;
}
