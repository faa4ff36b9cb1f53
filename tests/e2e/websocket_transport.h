// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/chromium/devtools_transport.h"

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <memory>

// DevTools over a browser's port on 127.0.0.1, the way the tests' driver reaches a Chromium that
// the test opened a port on for itself. Sentrel never opens one.
class WebSocketTransport final : public DevToolsTransport,
                                 public std::enable_shared_from_this<WebSocketTransport> {
public:
    // The browser's websocket, found through its /json/version page; null when none answers.
    static std::shared_ptr<WebSocketTransport> connect(boost::asio::io_context& io, unsigned short port);

    void start(Receiver receiver) override;
    void send(std::string message) override;
    void close() override;

private:
    explicit WebSocketTransport(boost::asio::io_context& io);
    void readNext();
    void writeNext();
    void fail();

    boost::beast::websocket::stream<boost::beast::tcp_stream> m_socket;
    boost::beast::flat_buffer m_buffer;
    Receiver m_receiver;
    MessageAssembler m_assembler;
    std::deque<std::string> m_outgoing;
    bool m_closed = false;
};
