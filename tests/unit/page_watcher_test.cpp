#include "platform/chromium/page_watcher.h"
#include "scripted_browser.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// One page at http://example.org/ whose window the browser measures at 800 by 600; how the
// browser answers the watcher's attaching to it is the test's.
ScriptedBrowser::Reply browserWithOnePage(const Json& call, const std::string& attachReply)
{
    const std::string method = call.value("method", std::string());
    if (method == "Target.setDiscoverTargets")
        return {{R"({"id": $ID, "result": {}})",
                 R"({"method": "Target.targetCreated", "params": {"targetInfo":
                     {"targetId": "T1", "type": "page", "url": "http://example.org/"}}})"}};
    if (method == "Target.attachToTarget")
        return {{attachReply}};
    if (method == "Browser.getWindowForTarget")
        return {{R"({"id": $ID, "result": {"windowId": 1, "bounds": {"width": 800, "height": 600}}})"}};
    return {{R"({"id": $ID, "error": {"code": -32601, "message": "not here"}})"}};
}

class PageWatcherTest : public testing::TestWithParam<const char*> {
protected:
    std::vector<PageSnapshot> watchUntilAPageIsSeen(unsigned short port)
    {
        PageWatcher watcher(io, board, port);
        watcher.start();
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

// Whatever the browser answers to the attaching, the page is still judged, by what the browser
// itself says of it.
TEST_P(PageWatcherTest, AnAttachReplyOfAnyShapeLeavesThePageJudgedByItsAddress)
{
    const std::string attachReply = GetParam();
    ScriptedBrowser browser([&](const Json& call) { return browserWithOnePage(call, attachReply); });
    const std::vector<PageSnapshot> pages = watchUntilAPageIsSeen(browser.port);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].address, std::optional<QString>(QStringLiteral("http://example.org/")));
    EXPECT_EQ(pages[0].width, std::optional<int>(800));
    EXPECT_FALSE(pages[0].title.has_value());
}

INSTANTIATE_TEST_SUITE_P(Replies, PageWatcherTest,
                         testing::Values(R"({"id": $ID, "result": [1, 2]})", R"({"id": $ID, "result": "S1"})",
                                         R"({"id": $ID, "result": {"sessionId": 7}})",
                                         R"({"id": $ID, "error": {"code": -32000, "message": "No target"}})"));

} // namespace
