#include "platform/chromium/devtools_client.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <thread>

#include <gtest/gtest.h>

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = DevToolsClient::Json;
using namespace std::chrono_literals;

// A browser that answers its version page, then speaks DevTools on a websocket as the test tells
// it: for each call it receives, it sends the given messages, in order.
class ScriptedBrowser {
public:
    explicit ScriptedBrowser(std::vector<std::vector<std::string>> repliesPerCall)
        : m_acceptor(m_io, {asio::ip::make_address_v4("127.0.0.1"), 0})
        , m_replies(std::move(repliesPerCall))
    {
        port = m_acceptor.local_endpoint().port();
        m_thread = std::thread([this] { serve(); });
    }
    ~ScriptedBrowser() { m_thread.join(); }

    unsigned short port = 0;

private:
    void serve()
    {
        try {
            tcp::socket page = m_acceptor.accept();
            beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(page, buffer, request);
            http::response<http::string_body> response{http::status::ok, 11};
            response.body() = R"({"webSocketDebuggerUrl": "ws://127.0.0.1:)" + std::to_string(port) +
                              R"(/devtools/browser/test"})";
            response.prepare_payload();
            http::write(page, response);
            page.close();

            websocket::stream<tcp::socket> socket(m_acceptor.accept());
            socket.accept();
            for (const auto& replies : m_replies) {
                beast::flat_buffer received;
                socket.read(received);
                const Json call = Json::parse(beast::buffers_to_string(received.data()));
                for (std::string reply : replies) {
                    const auto slot = reply.find("$ID");
                    if (slot != std::string::npos)
                        reply.replace(slot, 3, std::to_string(call["id"].get<std::uint64_t>()));
                    socket.write(asio::buffer(reply));
                }
            }
            // Gone, as a browser that is killed.
            socket.next_layer().close();
        } catch (const std::exception&) {
        }
    }

    asio::io_context m_io;
    tcp::acceptor m_acceptor;
    std::vector<std::vector<std::string>> m_replies;
    std::thread m_thread;
};

class DevToolsClientTest : public testing::Test {
protected:
    void connectTo(ScriptedBrowser& browser)
    {
        client = DevToolsClient::create(
            io,
            [this](const std::string& method, const Json&, const std::string&) { events.push_back(method); },
            [this] { closed = true; });
        bool done = false;
        client->connect(browser.port, [&](bool ok) {
            connected = ok;
            done = true;
        });
        runUntil([&] { return done; });
    }

    std::optional<Json> call(std::chrono::milliseconds deadline = 2s)
    {
        bool done = false;
        std::optional<Json> reply;
        client->call("Target.getTargets", Json::object(), {}, deadline, [&](std::optional<Json> result) {
            reply = std::move(result);
            done = true;
        });
        runUntil([&] { return done; });
        return reply;
    }

    void runUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!condition() && std::chrono::steady_clock::now() < deadline)
            io.run_for(10ms);
    }

    asio::io_context io;
    std::shared_ptr<DevToolsClient> client;
    std::vector<std::string> events;
    bool connected = false;
    bool closed = false;
};

TEST_F(DevToolsClientTest, MessagesThatAreNotWhatTheProtocolPromisesAreDropped)
{
    ScriptedBrowser browser(
        {{"not json at all", "[1, 2, 3]", R"({"id": "one"})", R"({"method": 5})",
          R"({"id": 99999, "result": {}})", R"({"method": "Target.targetCreated", "params": 7})",
          R"({"id": $ID, "result": {"answer": 42}})"}});
    connectTo(browser);
    ASSERT_TRUE(connected);
    const auto reply = call();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)["answer"], 42);
    EXPECT_EQ(events, std::vector<std::string>{"Target.targetCreated"});
}

TEST_F(DevToolsClientTest, AnErrorOrASilenceIsAnEmptyReplyAndALostBrowserEndsEveryCall)
{
    ScriptedBrowser browser({{R"({"id": $ID, "error": {"code": -32000, "message": "No target"}})"}, {}});
    connectTo(browser);
    ASSERT_TRUE(connected);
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
    ASSERT_TRUE(connected);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(call(300ms).has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    // Hanging up lets the browser, still waiting for a second call, finish.
    client->close();
}

TEST(DevToolsClientConnect, NoBrowserOnThePortMeansNotConnected)
{
    asio::io_context io;
    unsigned short port = 0;
    {
        tcp::acceptor probe(io, {asio::ip::make_address_v4("127.0.0.1"), 0});
        port = probe.local_endpoint().port();
    }
    auto client = DevToolsClient::create(
        io, [](const std::string&, const Json&, const std::string&) {}, [] {});
    std::optional<bool> connected;
    client->connect(port, [&](bool ok) { connected = ok; });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!connected && std::chrono::steady_clock::now() < deadline)
        io.run_for(10ms);
    EXPECT_EQ(connected, std::optional<bool>(false));
}

} // namespace
