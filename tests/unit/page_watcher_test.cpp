// SPDX-License-Identifier: GPL-3.0-or-later
#include "core_application.h"
#include "platform/chromium/chromium_windows.h"
#include "platform/chromium/page_watcher.h"
#include "scripted_browser.h"

#include <mutex>

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// One page at `address` whose window the browser measures at 800 by 600; how the browser answers
// the watcher's attaching to it is the test's.
ScriptedBrowser::Reply browserWithOnePage(const Json& call, const std::string& attachReply,
                                          const std::string& address = "http://example.org/")
{
    const std::string method = call.value("method", std::string());
    if (method == "Target.setDiscoverTargets")
        return {{R"({"id": $ID, "result": {}})",
                 Json{{"method", "Target.targetCreated"},
                      {"params", {{"targetInfo", {{"targetId", "T1"}, {"type", "page"}, {"url", address}}}}}}
                     .dump()}};
    if (method == "Target.attachToTarget")
        return {{attachReply}};
    if (method == "Browser.getWindowForTarget")
        return {{R"({"id": $ID, "result": {"windowId": 1, "bounds": {"width": 800, "height": 600}}})"}};
    return {{R"({"id": $ID, "error": {"code": -32601, "message": "not here"}})"}};
}

class WatchingTest : public testing::Test {
protected:
    std::vector<PageSnapshot> watchUntilAPageIsSeen(ScriptedBrowser& browser)
    {
        // The context stops once a watcher before this one has let its browser go.
        io.restart();
        PageWatcher watcher(io, board, BrowserSettings{});
        watcher.follow(browser.connection(io));
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (board.pages().empty() && std::chrono::steady_clock::now() < deadline)
            io.run_for(10ms);
        std::vector<PageSnapshot> seen = board.pages();
        watcher.stop();
        io.run_for(50ms);
        return seen;
    }

    boost::asio::io_context io;
    SnapshotBoard board;
};

class PageWatcherTest : public WatchingTest, public testing::WithParamInterface<const char*> {};

// Whatever the browser answers to the attaching, the page is still judged, by what the browser
// itself says of it.
TEST_P(PageWatcherTest, AnAttachReplyOfAnyShapeLeavesThePageJudgedByItsAddress)
{
    const std::string attachReply = GetParam();
    ScriptedBrowser browser([&](const Json& call) { return browserWithOnePage(call, attachReply); });
    const std::vector<PageSnapshot> pages = watchUntilAPageIsSeen(browser);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].address, std::optional<QString>(QStringLiteral("http://example.org/")));
    EXPECT_EQ(pages[0].width, std::optional<int>(800));
    EXPECT_FALSE(pages[0].title.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, PageWatcherTest,
    testing::Values(R"({"id": $ID, "result": [1, 2]})", R"({"id": $ID, "result": "S1"})",
                    R"({"id": $ID, "result": {"sessionId": 7}})",
                    R"({"id": $ID, "error": {"code": -32000, "message": "No target"}})"));

// A page may make its address as long as the browser takes; what the browser says of it is cut to
// the start a look at the page would give, a surrogate pair cut in two made well-formed.
TEST_F(WatchingTest, TheAddressTheBrowserGivesIsCutToItsStart)
{
    const std::string start = "http://example.org/?" + std::string(4096 - 21, 'a');
    const struct {
        const char* label;
        std::string address;
        QString read;
    } cases[] = {
        {"one longer", start + "bc", QString::fromStdString(start + "b")},
        {"far longer", start + std::string(200000, 'b'), QString::fromStdString(start + "b")},
        {"a pair across the cut", start + "\U0001F600", QString::fromStdString(start) + QChar(0xFFFD)},
        {"as long as it may be", start + "b", QString::fromStdString(start + "b")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ScriptedBrowser browser([&](const Json& call) {
            return browserWithOnePage(
                call, R"({"id": $ID, "error": {"code": -32000, "message": "No target"}})", c.address);
        });
        const std::vector<PageSnapshot> pages = watchUntilAPageIsSeen(browser);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].address, std::optional<QString>(c.read));
        board.publish({});
    }
}

// Every request for a page waits for the judge: one it stops is answered with the page it gives,
// any other goes on, each on the browser's own session, where the pause was asked for.
TEST_F(WatchingTest, APausedRequestIsAnsweredAsTheJudgeSays)
{
    std::mutex seen;
    std::vector<Json> answers;
    ScriptedBrowser browser([&](const Json& call) -> ScriptedBrowser::Reply {
        const std::string method = call.value("method", std::string());
        if (method == "Fetch.enable" && !call.contains("sessionId"))
            return {
                {R"({"id": $ID, "result": {}})",
                 R"({"method": "Fetch.requestPaused", "params": {"requestId": "R1", "request": {"url": "http://listed.example/"}}})",
                 R"({"method": "Fetch.requestPaused", "params": {"requestId": "R2", "request": {"url": "http://ok.example/"}}})"}};
        if (method.rfind("Fetch.", 0) == 0) {
            const std::lock_guard lock(seen);
            answers.push_back(call);
        }
        return {{R"({"id": $ID, "result": {}})"}};
    });
    io.restart();
    PageWatcher watcher(
        io, board, BrowserSettings{}, [](std::string address, PageWatcher::RequestAnswer answer) {
            answer(address == "http://listed.example/" ? std::optional<QByteArray>("warning") : std::nullopt);
        });
    watcher.follow(browser.connection(io));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    const auto answered = [&] {
        const std::lock_guard lock(seen);
        return answers.size() >= 2;
    };
    while (!answered() && std::chrono::steady_clock::now() < deadline)
        io.run_for(10ms);
    watcher.stop();
    io.run_for(50ms);

    const std::lock_guard lock(seen);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["method"], "Fetch.fulfillRequest");
    EXPECT_EQ(answers[0]["params"]["requestId"], "R1");
    EXPECT_EQ(answers[0]["params"]["body"], QByteArray("warning").toBase64().toStdString());
    EXPECT_FALSE(answers[0].contains("sessionId"));
    EXPECT_EQ(answers[1]["method"], "Fetch.continueRequest");
    EXPECT_EQ(answers[1]["params"]["requestId"], "R2");
}

// Before the session sets its check, a request has no judge: it is stopped, not sent.
TEST(ChromiumWindowsTest, ARequestPausedBeforeTheCheckIsSetIsStopped)
{
    ensureCoreApplication();
    std::mutex seen;
    std::vector<Json> answers;
    ScriptedBrowser browser([&](const Json& call) -> ScriptedBrowser::Reply {
        const std::string method = call.value("method", std::string());
        if (method == "Fetch.enable")
            return {
                {R"({"id": $ID, "result": {}})",
                 R"({"method": "Fetch.requestPaused", "params": {"requestId": "R1", "request": {"url": "http://listed.example/"}}})"}};
        if (method.rfind("Fetch.", 0) == 0) {
            const std::lock_guard lock(seen);
            answers.push_back(call);
        }
        return {{R"({"id": $ID, "result": {}})"}};
    });
    ChromiumWindows windows{BrowserSettings{}};
    windows.followBrowserOn(browser.sentrelsEnd());
    const auto answered = [&] {
        const std::lock_guard lock(seen);
        return !answers.empty();
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!answered() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    const std::lock_guard lock(seen);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["method"], "Fetch.fulfillRequest");
    EXPECT_EQ(answers[0]["params"]["requestId"], "R1");
}

} // namespace
