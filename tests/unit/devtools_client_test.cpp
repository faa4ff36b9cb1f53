// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/chromium/devtools_client.h"
#include "scripted_browser.h"

#include <gtest/gtest.h>

namespace {

namespace asio = boost::asio;
using Json = DevToolsClient::Json;
using namespace std::chrono_literals;

class DevToolsClientTest : public testing::Test {
protected:
    void connectTo(ScriptedBrowser& browser)
    {
        client = DevToolsClient::create(
            io, browser.connection(io),
            [this](const std::string& method, const Json&, const std::string&) {
                events.push_back(method);
                if (method == "Test.throw")
                    throw std::runtime_error("a handler that fails");
            },
            [this] { closed = true; });
    }

    std::optional<Json> call(std::chrono::milliseconds deadline = 2s)
    {
        bool done = false;
        std::optional<Json> reply;
        client->call("Target.getTargets", Json::object(), {}, deadline, [&](std::optional<Json> result) {
            reply = std::move(result);
            done = true;
        });
        runUntil([&] { return done; }, deadline + 10s);
        return reply;
    }

    void runUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = 10s)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            io.run_for(10ms);
    }

    asio::io_context io;
    std::shared_ptr<DevToolsClient> client;
    std::vector<std::string> events;
    bool closed = false;
};

TEST_F(DevToolsClientTest, MessagesThatAreNotWhatTheProtocolPromisesAreDropped)
{
    ScriptedBrowser browser(
        {{"not json at all", "[1, 2, 3]", R"({"id": "one"})", R"({"method": 5})",
          R"({"id": 99999, "result": {}})", R"({"method": "Target.targetCreated", "params": 7})",
          R"({"id": $ID, "result": {"answer": 42}})"}});
    connectTo(browser);
    const auto reply = call();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["answer"], 42);
    EXPECT_EQ(events, std::vector<std::string>{"Target.targetCreated"});
}

TEST_F(DevToolsClientTest, AnErrorOrASilenceIsAnEmptyReplyAndALostBrowserEndsEveryCall)
{
    ScriptedBrowser browser({{R"({"id": $ID, "error": {"code": -32000, "message": "No target"}})"}, {}});
    connectTo(browser);
    EXPECT_FALSE(call().has_value());
    // The browser reads the second call, says nothing and goes away.
    EXPECT_FALSE(call(5s).has_value());
    runUntil([&] { return closed; });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(call().has_value());
}

TEST_F(DevToolsClientTest, ACallThatMissesItsDeadlineGetsAnEmptyReplyInTime)
{
    ScriptedBrowser browser({{}, {R"({"id": $ID, "result": {}})"}});
    connectTo(browser);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(call(300ms).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    // Hanging up lets the browser, still waiting for a second call, finish.
    client->close();
}

TEST_F(DevToolsClientTest, AMessageTooLargeToHoldCostsItselfOnlyNotTheConnection)
{
    const std::string huge(65 * 1024 * 1024, 'a');
    ScriptedBrowser browser({{R"({"id":$ID,"result":{"markup":")" + huge + R"("}})"},
                             {R"({"method":"Target.targetCrashed","params":{"log":")" + huge + R"("}})",
                              R"({"id": $ID, "result": {"answer": 42}})"},
                             {}});
    connectTo(browser);
    // The oversized reply ends its call at once, without waiting for the deadline.
    EXPECT_FALSE(call(60s).has_value());
    const auto reply = call(60s);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["answer"], 42);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(closed);
    client->close();
}

TEST_F(DevToolsClientTest, HalfASurrogatePairCostsThatCharacterOnly)
{
    ScriptedBrowser browser({{R"({"id": $ID, "result": {"title": "charme \ud800", "end": "\udc00"}})"}});
    connectTo(browser);
    const auto reply = call();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["title"], "charme \xEF\xBF\xBD");
    EXPECT_EQ((*reply)["end"], "\xEF\xBF\xBD");
}

TEST_F(DevToolsClientTest, ANestingDeeperThanTheProtocolsIsDroppedAndTheConnectionGoesOn)
{
    const std::size_t depth = 100000;
    ScriptedBrowser browser(
        {{R"({"id":$ID,"result":{"deep":)" + std::string(depth, '[') + std::string(depth, ']') + "}}"},
         {R"({"id": $ID, "result": {"answer": 42}})"},
         {}});
    connectTo(browser);
    EXPECT_FALSE(call(500ms).has_value());
    const auto reply = call();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["answer"], 42);
    client->close();
}

TEST_F(DevToolsClientTest, AHandlerThatFailsOnOneMessageLeavesTheOthersHandled)
{
    ScriptedBrowser browser({{R"({"method": "Test.throw"})", R"({"method": "Target.targetCreated"})",
                              R"({"id": $ID, "result": {"answer": 42}})"}});
    connectTo(browser);
    const auto reply = call();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["answer"], 42);
    EXPECT_EQ(events, (std::vector<std::string>{"Test.throw", "Target.targetCreated"}));
}

} // namespace
