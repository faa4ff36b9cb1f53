// SPDX-License-Identifier: GPL-3.0-or-later
#include "websocket_transport.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr std::size_t kReadPiece = 1024 * 1024;

// "ws://127.0.0.1:9222/devtools/browser/<id>" -> "/devtools/browser/<id>"
std::string pathOf(const std::string& url)
{
    const auto scheme = url.find("://");
    if (scheme == std::string::npos)
        return {};
    const auto path = url.find('/', scheme + 3);
    return path == std::string::npos ? std::string() : url.substr(path);
}

} // namespace

WebSocketTransport::WebSocketTransport(asio::io_context& io)
    : m_socket(io)
{
}

std::shared_ptr<WebSocketTransport> WebSocketTransport::connect(asio::io_context& io, unsigned short port)
{
    const tcp::endpoint browser{asio::ip::make_address_v4("127.0.0.1"), port};
    const std::string host = "127.0.0.1:" + std::to_string(port);
    try {
        tcp::socket page(io);
        page.connect(browser);
        http::request<http::string_body> request{http::verb::get, "/json/version", 11};
        request.set(http::field::host, host);
        http::write(page, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(page, buffer, response);
        const auto version = nlohmann::json::parse(response.body(), nullptr, false);
        const std::string path =
            version.is_object() && version.value("webSocketDebuggerUrl", nlohmann::json()).is_string()
                ? pathOf(version["webSocketDebuggerUrl"].get<std::string>())
                : std::string();
        if (path.empty())
            return nullptr;
        auto transport = std::shared_ptr<WebSocketTransport>(new WebSocketTransport(io));
        beast::get_lowest_layer(transport->m_socket).connect(browser);
        transport->m_socket.handshake(host, path);
        // Sizes are watched as the parts arrive, so that an oversized message costs itself only.
        transport->m_socket.read_message_max(0);
        return transport;
    } catch (const std::exception&) {
        return nullptr;
    }
}

void WebSocketTransport::start(Receiver receiver)
{
    m_receiver = std::move(receiver);
    readNext();
}

void WebSocketTransport::readNext()
{
    auto self = shared_from_this();
    m_socket.async_read_some(m_buffer, kReadPiece, [this, self](beast::error_code error, std::size_t) {
        if (error || m_closed)
            return fail();
        m_assembler.add(beast::buffers_to_string(m_buffer.data()));
        m_buffer.clear();
        if (m_socket.is_message_done())
            m_assembler.end(m_receiver);
        if (!m_closed)
            readNext();
    });
}

void WebSocketTransport::send(std::string message)
{
    if (m_closed)
        return;
    m_outgoing.push_back(std::move(message));
    if (m_outgoing.size() == 1)
        writeNext();
}

void WebSocketTransport::writeNext()
{
    auto self = shared_from_this();
    m_socket.text(true);
    m_socket.async_write(asio::buffer(m_outgoing.front()),
                         [this, self](beast::error_code error, std::size_t) {
                             if (error || m_closed)
                                 return fail();
                             m_outgoing.pop_front();
                             if (!m_outgoing.empty())
                                 writeNext();
                         });
}

void WebSocketTransport::fail()
{
    if (m_closed)
        return;
    m_closed = true;
    beast::error_code ignored;
    beast::get_lowest_layer(m_socket).socket().close(ignored);
    m_outgoing.clear();
    if (m_receiver.closed)
        m_receiver.closed();
}

void WebSocketTransport::close()
{
    fail();
}
