// SPDX-License-Identifier: GPL-3.0-or-later
#include "fake_browser.h"
#include "filter/browser_scan.h"
#include "filter/visit_history.h"
#include "qt_printers.h"
#include "temp_data_folder.h"

#include <QUrl>

#include <vector>

#include <gtest/gtest.h>

namespace {

const QString kWarningPage = QStringLiteral("file:///data/interdit.htm");

FakePage pageShowing(const char* address, const char* markup = "", const char* title = "")
{
    FakePage page;
    page.address = QString::fromUtf8(address);
    page.markup = QString::fromUtf8(markup);
    page.title = QString::fromUtf8(title);
    return page;
}

QStringList blocked(const QString& window)
{
    return {QStringLiteral("hide ") + window, QStringLiteral("navigate %1 %2").arg(window, kWarningPage),
            QStringLiteral("show ") + window};
}

class BrowserScanTest : public testing::Test {
protected:
    void list(const char* table, std::initializer_list<const char*> urls)
    {
        for (const char* url : urls)
            data.executeSql(QStringLiteral("INSERT INTO %1 (URL) VALUES ('%2')")
                                .arg(QString::fromLatin1(table), QString::fromUtf8(url)));
    }

    bool tick() { return tickOn(sites.get()); }

    // A pass, taken in as the session takes it in.
    bool tickOn(SiteDatabase* on)
    {
        const ScanResult result = scan.scanOnce(state, on, pageMarkup, history);
        last = result;
        if (result.pageMarkup)
            pageMarkup = *result.pageMarkup;
        if (result.connectionStarted)
            state.connectionClockRunning = false;
        for (const QString& address : result.visits)
            history.RecordVisit(address);
        return result.blocked;
    }

    TempDataFolder data;
    std::unique_ptr<SiteDatabase> sites = data.openSites();
    QStringList log;
    FakeBrowser browser{log};
    FakeBeeper beeper{log};
    BrowserScan scan{
        browser, beeper, kWarningPage, {QStringLiteral("about:blank"), QStringLiteral("chrome://newtab/")}};
    ScanState state = [] {
        ScanState s;
        s.level = 3;
        s.connectionClockRunning = true;
        return s;
    }();
    QString pageMarkup = QStringLiteral("Text3");
    VisitHistory history;
    ScanResult last;
};

struct VerdictCase {
    const char* label;
    const char* address;
    const char* markup;
    const char* title;
    qint16 level;
    bool whiteListMode;
    const char* history;
    bool blocked;
    // Why, as the parents' reports say it; empty for a page that passes.
    const char* reason;
    friend void PrintTo(const VerdictCase& c, std::ostream* out) { *out << c.label; }
};

class VerdictTest : public BrowserScanTest, public testing::WithParamInterface<VerdictCase> {};

TEST_P(VerdictTest, JudgesANewPage)
{
    const VerdictCase& c = GetParam();
    list("liste", {"http://bad.com/page", "bad.example.com", "http://caps.com/forbidden", "site.com"});
    list("blanche", {"www.good.org"});
    state.level = c.level;
    state.whiteListMode = c.whiteListMode;
    history.RecordVisit(QString::fromUtf8(c.history));
    if (*c.history == '\0')
        history.clear();
    browser.open(QStringLiteral("w"), pageShowing(c.address, c.markup, c.title));

    EXPECT_EQ(tick(), c.blocked);
    EXPECT_EQ(log, c.blocked ? blocked(QStringLiteral("w")) : QStringList());
    EXPECT_EQ(last.blocked ? blockReasonText(last.blockReason) : QString(), QString::fromUtf8(c.reason));
    EXPECT_EQ(last.blockedAddress, c.blocked ? QString::fromUtf8(c.address).toLower() : QString());
    EXPECT_EQ(history.contains(QString::fromUtf8(c.address).toLower()), !c.blocked || *c.history != '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictTest,
    testing::Values(
        VerdictCase{"clean_page", "http://ok.com/", "", "", 3, false, "", false, ""},
        VerdictCase{"listed_address", "http://bad.com/page", "", "", 3, false, "", true, "black list"},
        VerdictCase{"other_page_of_a_listed_host", "http://bad.com/other", "", "", 3, false, "", true,
                    "black list"},
        VerdictCase{"https_host_is_looked_up", "https://bad.com/other", "", "", 3, false, "", true,
                    "black list"},
        VerdictCase{"capital_scheme_counts_as_http", "HTTP://CAPS.COM/FORBIDDEN", "", "", 3, false, "", true,
                    "black list"},
        VerdictCase{"entry_without_first_label", "http://www.bad.example.com/x", "", "", 3, false, "", false,
                    ""},
        VerdictCase{"no_path_no_host_lookup", "http://site.com", "", "", 3, false, "", false, ""},
        VerdictCase{"address_beginning_an_entry", "http://bad.com", "", "", 3, false, "", true, "black list"},
        VerdictCase{"word_in_address", "http://sexy.com/", "", "", 3, false, "", true, "forbidden word"},
        VerdictCase{"word_in_title_any_case", "http://ok.com/", "", "Best PORN here", 3, false, "", true,
                    "forbidden word"},
        VerdictCase{"capital_word_in_markup_not_counted", "http://ok.com/", "Sex SEX Sex", "", 1, false, "",
                    false, ""},
        VerdictCase{"level_three_third_occurrence", "http://ok.com/", "sex  sex  porno", "", 3, false, "",
                    true, "counted words"},
        VerdictCase{"level_three_two_occurrences", "http://ok.com/", "sex  sex", "", 3, false, "", false, ""},
        VerdictCase{"level_two", "http://ok.com/", "sex  sex", "", 2, false, "", true, "counted words"},
        VerdictCase{"level_one_porno", "http://ok.com/", "porno", "", 1, false, "", true, "counted words"},
        VerdictCase{"level_one_porn_alone", "http://ok.com/", "porn", "", 1, false, "", false, ""},
        VerdictCase{"level_zero_blocks_everything", "http://ok.com/", "", "", 0, false, "", true,
                    "counted words"},
        VerdictCase{"home_page_after_deeper_page_only_counted", "http://site.com/", "", "", 3, false,
                    "http://site.com/deep/page", false, ""},
        VerdictCase{"recorded_page_still_counted", "http://site.com/", "sex", "", 1, false,
                    "http://site.com/deep/page", true, "counted words"},
        VerdictCase{"white_list_listed", "http://good.org/x", "", "", 3, true, "", false, ""},
        VerdictCase{"white_list_listed_https", "https://good.org/x", "", "", 3, true, "", false, ""},
        VerdictCase{"white_list_unlisted", "http://evil.org/x", "", "", 3, true, "", true,
                    "not on the white list"},
        VerdictCase{"white_list_unlisted_https", "https://evil.org/x", "", "", 3, true, "", true,
                    "not on the white list"},
        VerdictCase{"white_list_host_without_path", "http://good.org", "", "", 3, true, "", false, ""},
        VerdictCase{"white_list_first_visit_not_counted", "http://good.org/x", "sex", "", 1, true, "", false,
                    ""},
        VerdictCase{"white_list_words_not_looked_at", "http://good.org/sex", "", "", 3, true, "", false, ""}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.label); });

TEST_F(BrowserScanTest, AWhiteListedPageIsCountedFromItsSecondInspection)
{
    list("blanche", {"www.good.org"});
    state.whiteListMode = true;
    state.level = 1;
    browser.open(QStringLiteral("w"), pageShowing("http://good.org/x", "sex"));
    EXPECT_FALSE(tick());
    EXPECT_TRUE(tick());
    EXPECT_EQ(log, blocked(QStringLiteral("w")));
}

TEST_F(BrowserScanTest, AfterABlockTheTickEndsAndTheNextWindowWaits)
{
    browser.open(QStringLiteral("first"), pageShowing("http://sexy.com/"));
    browser.open(QStringLiteral("second"), pageShowing("http://ok.com/", "second page"));
    EXPECT_TRUE(tick());
    EXPECT_EQ(log, blocked(QStringLiteral("first")));
    EXPECT_EQ(pageMarkup, QString());
    EXPECT_FALSE(history.contains(QStringLiteral("http://ok.com/")));

    // The first window now shows the warning page and is skipped; the second gets its turn.
    EXPECT_FALSE(tick());
    EXPECT_EQ(pageMarkup, QStringLiteral("second page"));
    EXPECT_TRUE(history.contains(QStringLiteral("http://ok.com/")));
    EXPECT_FALSE(history.contains(QStringLiteral("sexy")));
}

TEST_F(BrowserScanTest, SkippedWindowsRecordTheAddressBeforeThem)
{
    FakePage other = pageShowing("devtools://devtools/inspector.html");
    other.isBrowser = false;
    browser.open(QStringLiteral("tools"), other);
    browser.open(QStringLiteral("page"), pageShowing("http://ok.com/"));
    browser.open(QStringLiteral("blank"), pageShowing("about:blank"));
    EXPECT_FALSE(tick());
    // The first window had no window before it: an empty line stands for it.
    EXPECT_EQ(history.text(), QStringLiteral("\r\nhttp://ok.com/\r\n"));
}

// A page outside the web holds nothing the lists can judge: it is replaced, unless the browser
// may show it. Nothing of it is recorded.
TEST_F(BrowserScanTest, APageOutsideTheWebIsReplacedUnlessItMayBeShown)
{
    const struct {
        const char* address;
        bool replaced;
    } cases[] = {
        {"data:text/html,<iframe src=https://listed.example>", true},
        {"blob:http://ok.com/0f3c", true},
        {"file:///home/child/notes.html", true},
        {"view-source:http://ok.com/", true},
        {"chrome://settings/", true},
        {"ftp://files.example/", true},
        {"about:blank", false},
        {"chrome://newtab/", false},
        {"file:///data/interdit.htm", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        log.clear();
        history.clear();
        auto window = browser.open(QStringLiteral("w"), pageShowing(c.address));
        EXPECT_EQ(tick(), c.replaced);
        EXPECT_EQ(log, c.replaced ? blocked(QStringLiteral("w")) : QStringList());
        EXPECT_EQ(last.blocked ? blockReasonText(last.blockReason) : QString(),
                  c.replaced ? QStringLiteral("page outside the web") : QString());
        EXPECT_FALSE(history.contains(QString::fromUtf8(c.address)));
        window->Quit();
        tick();
    }
}

// A frame is judged by the rules of an address, whatever the page around it: a listed frame, or
// one with a forbidden word in its address, or one the white list lacks, stops its page.
TEST_F(BrowserScanTest, AFrameTheAddressRulesStopBlocksItsPage)
{
    list("liste", {"https://ads.example/listed", "games.example"});
    list("blanche", {"ok.com", "friendly.org"});
    const struct {
        const char* label;
        const char* page;
        std::vector<const char*> frames;
        bool whiteListMode;
        bool blocked;
    } cases[] = {
        {"clean_frames", "http://ok.com/", {"https://friendly.org/", "about:blank"}, false, false},
        {"listed_frame",
         "http://ok.com/",
         {"https://friendly.org/", "https://ads.example/listed/1"},
         false,
         true},
        {"frame_of_a_listed_host_in_https", "http://ok.com/", {"https://games.example/play"}, false, true},
        {"forbidden_word_in_a_frame", "http://ok.com/", {"http://ok.com/x?porn"}, false, true},
        {"frame_inside_a_blank_page", "about:blank", {"https://games.example/play"}, false, true},
        {"white_listed_frames", "http://ok.com/", {"https://friendly.org/a"}, true, false},
        {"frame_the_white_list_lacks_in_https", "http://ok.com/", {"https://unknown.net/"}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        log.clear();
        state.whiteListMode = c.whiteListMode;
        FakePage page = pageShowing(c.page);
        for (const char* frame : c.frames)
            page.frames->append(QString::fromUtf8(frame));
        auto window = browser.open(QStringLiteral("w"), page);
        EXPECT_EQ(tick(), c.blocked);
        EXPECT_EQ(log, c.blocked ? blocked(QStringLiteral("w")) : QStringList());
        EXPECT_EQ(last.blocked ? blockReasonText(last.blockReason) : QString(),
                  c.blocked ? QStringLiteral("frame") : QString());
        window->Quit();
        tick();
    }
}

TEST_F(BrowserScanTest, AFrameThatPassedIsNotLookedUpAgainUntilTheHistoryIsCleared)
{
    FakePage page = pageShowing("http://ok.com/");
    page.frames = QStringList{QStringLiteral("https://later.example/")};
    browser.open(QStringLiteral("w"), page);
    EXPECT_FALSE(tick());
    list("liste", {"later.example"});
    EXPECT_FALSE(tick());
    scan.forgetPassedFrames();
    EXPECT_TRUE(tick());
}

// A page whose own scripts may not have run yet (still being read, or not answering the look)
// passes for now, unrecorded: a title its head script sets is judged at the next pass, where a
// recorded page would only be counted.
TEST_F(BrowserScanTest, APageNotYetReadIsJudgedAgainUntilItIsRead)
{
    for (const std::optional<bool> loading : {std::optional<bool>(true), std::optional<bool>()}) {
        SCOPED_TRACE(loading ? "still being read" : "not answering");
        log.clear();
        FakePage page = pageShowing("http://ok.com/news", "", "News");
        page.loading = loading;
        auto window = browser.open(QStringLiteral("w"), page);
        EXPECT_FALSE(tick());
        EXPECT_FALSE(history.contains(QStringLiteral("http://ok.com/news")));
        window->page.title = QStringLiteral("charme");
        window->page.loading = false;
        EXPECT_TRUE(tick());
        window->Quit();
        tick();
    }

    FakePage calm = pageShowing("http://ok.com/calm");
    calm.loading = true;
    auto second = browser.open(QStringLiteral("v"), calm);
    tick();
    second->page.loading = false;
    EXPECT_FALSE(tick());
    EXPECT_TRUE(history.contains(QStringLiteral("http://ok.com/calm")));
}

// A page passed earlier in the same pass is already recorded for the windows after it.
TEST_F(BrowserScanTest, APageRecordedEarlierInThePassIsOnlyCounted)
{
    list("blanche", {"good.org"});
    state.whiteListMode = true;
    browser.open(QStringLiteral("first"), pageShowing("http://good.org/?next=http://other.org/"));
    browser.open(QStringLiteral("second"), pageShowing("http://other.org/"));
    const ScanResult result = scan.scanOnce(state, sites.get(), pageMarkup, history);
    EXPECT_FALSE(result.blocked);
    EXPECT_TRUE(log.isEmpty());
    // The pass wrote nothing itself: the visits are for the session to record.
    EXPECT_TRUE(history.text().isEmpty());
    EXPECT_EQ(result.visits, QStringList{QStringLiteral("http://good.org/?next=http://other.org/")});

    // On its own, the second page is not on the white list.
    browser.windows().value().front()->Quit();
    EXPECT_TRUE(tick());
}

TEST_F(BrowserScanTest, ConnectionRuleClosesEveryPageOutsideTheAllowedTime)
{
    struct Case {
        std::optional<int> outOfPlan;
        double elapsed;
        qint16 limit;
        bool closed;
    };
    const Case cases[] = {
        {std::nullopt, 0, 1440, false}, // before the first plan tick
        {0, 0, 1440, false},
        {1, 0, 1440, true},
        {0, 30, 30, false},
        {0, 31, 30, true},
    };
    for (const Case& c : cases) {
        log.clear();
        state.outOfPlan = c.outOfPlan;
        state.elapsedMinutes = c.elapsed;
        state.timeLimit = c.limit;
        browser.open(QStringLiteral("w"), pageShowing("http://ok.com/"));
        tick();
        EXPECT_EQ(log.mid(0, 2) == (QStringList{QStringLiteral("beep"), QStringLiteral("quit w")}), c.closed)
            << "elapsed " << c.elapsed << " limit " << c.limit;
        EXPECT_EQ(log.count(QStringLiteral("quit w")), c.closed ? 1 : 0);
        const BrowserWindowList open = browser.windows().value();
        for (const auto& window : open)
            window->Quit();
    }
}

TEST_F(BrowserScanTest, PopupRuleClosesSmallWindowsWithoutBars)
{
    struct Case {
        std::optional<bool> statusBar;
        std::optional<bool> menuBar;
        std::optional<int> width;
        std::optional<int> height;
        bool killPopups;
        bool closed;
    };
    const Case cases[] = {
        {false, true, 800, 600, true, false},
        {false, true, 600, 600, true, true},
        {false, false, 170, 40, true, false},
        {false, false, 171, 30, true, true},
        {true, false, 300, 200, true, true},
        {true, true, 300, 200, true, false},         // both bars shown
        {false, false, 300, 200, false, false},      // pop-up killing off
        {std::nullopt, true, 300, 200, false, true}, // bars unreadable: measured whatever the switch says
        {std::nullopt, std::nullopt, std::nullopt, 200, true, false}, // size unreadable: left alone
    };
    for (const Case& c : cases) {
        log.clear();
        state.killPopups = c.killPopups;
        FakePage page = pageShowing("http://ok.com/");
        page.statusBar = c.statusBar;
        page.menuBar = c.menuBar;
        page.width = c.width;
        page.height = c.height;
        auto window = browser.open(QStringLiteral("w"), page);
        tick();
        EXPECT_EQ(log,
                  c.closed ? (QStringList{QStringLiteral("beep"), QStringLiteral("quit w")}) : QStringList())
            << c.width.value_or(-1) << "x" << c.height.value_or(-1);
        window->Quit();
    }
}

TEST_F(BrowserScanTest, TheFirstPageInspectedFixesTheConnectionStart)
{
    browser.open(QStringLiteral("w"), pageShowing("http://ok.com/"));
    tick();
    EXPECT_FALSE(state.connectionClockRunning);
}

TEST_F(BrowserScanTest, UnreadableWindowsFollowTheirRules)
{
    // No list: nothing is looked at.
    browser.listFails = true;
    browser.open(QStringLiteral("w"), pageShowing("http://sexy.com/"));
    EXPECT_FALSE(tick());
    EXPECT_TRUE(log.isEmpty());
    browser.listFails = false;
    browser.windows().value().front()->Quit();
    log.clear();

    // Markup unreadable: the text of the page read before is counted again.
    pageMarkup = QStringLiteral("sex  sex  sex");
    FakePage page = pageShowing("http://ok.com/");
    page.markup.reset();
    auto window = browser.open(QStringLiteral("w"), page);
    EXPECT_TRUE(tick());
    EXPECT_EQ(pageMarkup, QStringLiteral("sex  sex  sex"));
    window->Quit();
    log.clear();

    // Address unreadable: the window is judged with an empty address, which the black list's
    // prefix lookup finds as soon as the list holds anything.
    list("liste", {"anything.com"});
    page = pageShowing("");
    page.address.reset();
    pageMarkup.clear();
    browser.open(QStringLiteral("x"), page);
    EXPECT_TRUE(tick());
}

TEST_F(BrowserScanTest, AnUnreadableTitleCountsAsEmpty)
{
    FakePage page = pageShowing("http://ok.com/");
    page.title.reset();
    browser.open(QStringLiteral("w"), page);
    EXPECT_FALSE(tick());
}

TEST_F(BrowserScanTest, ClearingTheHistoryMakesARecordedPageGoThroughTheListsAgain)
{
    browser.open(QStringLiteral("w"), pageShowing("http://site.org/page"));
    EXPECT_FALSE(tick());
    list("liste", {"site.org"});
    EXPECT_FALSE(tick());
    history.clear();
    EXPECT_TRUE(tick());
}

TEST_F(BrowserScanTest, ALookupThatCannotRunBlocksUnlessAWhiteListMatchIsStillHeld)
{
    auto first = browser.open(QStringLiteral("w"), pageShowing("http://ok.com/"));
    EXPECT_TRUE(tickOn(nullptr));
    EXPECT_EQ(log, blocked(QStringLiteral("w")));
    first->Quit();

    // A white-list match stays held after its pass, and decides a later lookup that cannot run.
    browser.open(QStringLiteral("w"), pageShowing("http://ok.com/"));
    list("blanche", {"ok.com"});
    state.whiteListMode = true;
    EXPECT_FALSE(tick());
    history.clear();
    EXPECT_FALSE(tickOn(nullptr));
    state.whiteListMode = false;
    history.clear();
    EXPECT_TRUE(tickOn(nullptr));
}

} // namespace
