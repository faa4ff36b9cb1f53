// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/chromium/pipe_transport.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A browser at the other end of a DevTools pipe that speaks as the test tells it: each call it
// receives is answered with the messages the test's answer gives for it, in order ("$ID" stands
// for the call's id), after which it may go away as a killed browser does.
class ScriptedBrowser {
public:
    using Json = nlohmann::json;
    struct Reply {
        std::vector<std::string> messages;
        bool thenGone = false;
    };
    using Answer = std::function<Reply(const Json& call)>;

    explicit ScriptedBrowser(Answer answer)
        : m_answer(std::move(answer))
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw std::runtime_error("no socket pair");
        m_sentrelsEnd = ends[0];
        m_browsersEnd = ends[1];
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

    ~ScriptedBrowser()
    {
        if (m_sentrelsEnd >= 0)
            close(m_sentrelsEnd);
        m_thread.join();
    }

    // Sentrel's end of the pipe, handed over once.
    std::shared_ptr<DevToolsTransport> connection(boost::asio::io_context& io)
    {
        return PipeTransport::create(io, std::exchange(m_sentrelsEnd, -1));
    }
    // The same, as the socket itself.
    int sentrelsEnd() { return std::exchange(m_sentrelsEnd, -1); }

private:
    void serve()
    {
        std::string received;
        char piece[64 * 1024];
        for (;;) {
            const ssize_t size = read(m_browsersEnd, piece, sizeof piece);
            if (size <= 0)
                break;
            received.append(piece, static_cast<std::size_t>(size));
            bool gone = false;
            for (auto end = received.find('\0'); end != std::string::npos && !gone;
                 end = received.find('\0')) {
                const Json call = Json::parse(received.substr(0, end));
                received.erase(0, end + 1);
                const Reply reply = m_answer(call);
                for (std::string message : reply.messages) {
                    const auto slot = message.find("$ID");
                    if (slot != std::string::npos)
                        message.replace(slot, 3, std::to_string(call["id"].get<std::uint64_t>()));
                    message.push_back('\0');
                    writeAll(message);
                }
                gone = reply.thenGone;
            }
            if (gone)
                break;
        }
        close(m_browsersEnd);
    }

    void writeAll(const std::string& message)
    {
        for (std::size_t written = 0; written < message.size();) {
            const ssize_t size = write(m_browsersEnd, message.data() + written, message.size() - written);
            if (size <= 0)
                return;
            written += static_cast<std::size_t>(size);
        }
    }

    Answer m_answer;
    int m_sentrelsEnd = -1;
    int m_browsersEnd = -1;
    std::thread m_thread;
};
