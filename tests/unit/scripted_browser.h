// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

// A browser on 127.0.0.1 that answers its version page, then speaks DevTools on a websocket as the
// test tells it: each call it receives is answered with the messages the test's answer gives for
// it, in order ("$ID" stands for the call's id), after which it may go away as a killed browser
// does.
class ScriptedBrowser {
public:
    using Json = nlohmann::json;
    struct Reply {
        std::vector<std::string> messages;
        bool thenGone = false;
    };
    using Answer = std::function<Reply(const Json& call)>;

    explicit ScriptedBrowser(Answer answer)
        : m_acceptor(m_io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0})
        , m_answer(std::move(answer))
    {
        port = m_acceptor.local_endpoint().port();
        m_thread = std::thread([this] { serve(); });
    }

    // For each call in turn, the given messages; then gone.
    explicit ScriptedBrowser(std::vector<std::vector<std::string>> repliesPerCall)
        : ScriptedBrowser([replies = std::move(repliesPerCall), next = std::size_t(0)](const Json&) mutable {
            const bool last = next + 1 >= replies.size();
            return Reply{next < replies.size() ? replies[next++] : std::vector<std::string>(), last};
        })
    {
    }

    ~ScriptedBrowser() { m_thread.join(); }

    unsigned short port = 0;

private:
    void serve()
    {
        namespace beast = boost::beast;
        namespace http = beast::http;
        using tcp = boost::asio::ip::tcp;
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

            beast::websocket::stream<tcp::socket> socket(m_acceptor.accept());
            socket.accept();
            for (;;) {
                beast::flat_buffer received;
                socket.read(received);
                const Json call = Json::parse(beast::buffers_to_string(received.data()));
                const Reply reply = m_answer(call);
                for (std::string message : reply.messages) {
                    const auto slot = message.find("$ID");
                    if (slot != std::string::npos)
                        message.replace(slot, 3, std::to_string(call["id"].get<std::uint64_t>()));
                    socket.text(true);
                    socket.write(boost::asio::buffer(message));
                }
                if (reply.thenGone)
                    break;
            }
            socket.next_layer().close();
        } catch (const std::exception&) {
        }
    }

    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    Answer m_answer;
    std::thread m_thread;
};
