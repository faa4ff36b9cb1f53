// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/upstream_exchange.h"

#include "dns/dns_reply.h"

#include <QRandomGenerator>

#include <cerrno>
#include <sys/socket.h>
#include <vector>

namespace {

// What the resolver offers to take over UDP: the size that passes most paths unfragmented.
constexpr std::uint16_t kUpstreamUdpSize = 1232;
constexpr qsizetype kLargestMessage = 65535;

const DnsEndpoint& serverAt(const std::vector<DnsEndpoint>& servers, std::size_t index)
{
    return servers[index];
}

} // namespace

UpstreamExchange::UpstreamExchange(DnsQuestion question, std::vector<DnsEndpoint> servers,
                                   std::chrono::milliseconds timeout, Done done, QObject* parent)
    : QObject(parent)
    , m_question(std::move(question))
    , m_servers(std::move(servers))
    , m_done(std::move(done))
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeout);
    connect(&m_timeout, &QTimer::timeout, this, &UpstreamExchange::askNext);
}

void UpstreamExchange::askNext()
{
    m_socket.close();
    m_timeout.stop();
    while (m_next < m_servers.size()) {
        if (sendUdp(serverAt(m_servers, m_next++)))
            return;
    }
    finish(std::move(m_truncated));
}

bool UpstreamExchange::sendUdp(const DnsEndpoint& server)
{
    m_id = static_cast<std::uint16_t>(QRandomGenerator::system()->generate());
    m_query = upstreamQuery(m_id, m_question, kUpstreamUdpSize);
    m_socket.reset(::socket(server.family(), SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // Connected, so that the system hands over only that server's datagrams.
    if (!m_socket.isOpen() ||
        ::connect(m_socket.fd(), reinterpret_cast<const sockaddr*>(&server.address), server.length) != 0 ||
        ::send(m_socket.fd(), m_query.constData(), static_cast<std::size_t>(m_query.size()), 0) !=
            m_query.size())
        return false;
    connect(&m_socket.notifier(QSocketNotifier::Read), &QSocketNotifier::activated, this,
            &UpstreamExchange::readUdp);
    m_timeout.start();
    return true;
}

void UpstreamExchange::readUdp()
{
    thread_local std::vector<char> buffer(kLargestMessage);
    for (;;) {
        const ssize_t got = ::recv(m_socket.fd(), buffer.data(), buffer.size(), 0);
        if (got < 0) {
            // Nothing more for now, or the server's port is closed (ECONNREFUSED).
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                askNext();
            return;
        }
        std::optional<UpstreamAnswer> answer = accepted(QByteArray(buffer.data(), got));
        if (!answer)
            continue;
        if ((answer->parsed.flags & kDnsFlagTruncated) != 0) {
            m_truncated = std::move(answer);
            startTcp();
        } else {
            take(std::move(*answer));
        }
        return;
    }
}

void UpstreamExchange::startTcp()
{
    const DnsEndpoint& server = serverAt(m_servers, m_next - 1);
    m_socket.reset(::socket(server.family(), SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    m_tcpInput.clear();
    if (!m_socket.isOpen() ||
        (::connect(m_socket.fd(), reinterpret_cast<const sockaddr*>(&server.address), server.length) != 0 &&
         errno != EINPROGRESS)) {
        askNext();
        return;
    }
    connect(&m_socket.notifier(QSocketNotifier::Write), &QSocketNotifier::activated, this,
            &UpstreamExchange::tcpConnected);
    m_timeout.start();
}

void UpstreamExchange::tcpConnected()
{
    m_socket.notifier(QSocketNotifier::Write).setEnabled(false);
    int error = 0;
    socklen_t length = sizeof error;
    QByteArray framed;
    dnsAppend16(framed, static_cast<std::uint16_t>(m_query.size()));
    framed.append(m_query);
    // A query is far smaller than a fresh connection's send buffer: it goes whole or not at all.
    if (::getsockopt(m_socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0 ||
        ::send(m_socket.fd(), framed.constData(), static_cast<std::size_t>(framed.size()), MSG_NOSIGNAL) !=
            framed.size()) {
        askNext();
        return;
    }
    connect(&m_socket.notifier(QSocketNotifier::Read), &QSocketNotifier::activated, this,
            &UpstreamExchange::readTcp);
}

void UpstreamExchange::readTcp()
{
    char chunk[16384];
    const ssize_t got = ::recv(m_socket.fd(), chunk, sizeof chunk, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got <= 0) {
        askNext();
        return;
    }
    m_tcpInput.append(chunk, got);
    if (m_tcpInput.size() < 2)
        return;
    const qsizetype length = dnsRead16(m_tcpInput, 0);
    if (m_tcpInput.size() < 2 + length)
        return;
    std::optional<UpstreamAnswer> answer = accepted(m_tcpInput.sliced(2, length));
    if (!answer) {
        askNext();
        return;
    }
    take(std::move(*answer));
}

std::optional<UpstreamAnswer> UpstreamExchange::accepted(QByteArray bytes) const
{
    std::optional<DnsMessage> parsed = parseDnsMessage(bytes);
    if (!parsed || (parsed->flags & kDnsFlagResponse) == 0 || parsed->id != m_id ||
        parsed->questions.size() != 1)
        return std::nullopt;
    const DnsQuestion& question = parsed->questions.front();
    if (question.name != m_question.name || question.type != m_question.type ||
        question.klass != m_question.klass)
        return std::nullopt;
    return UpstreamAnswer{std::move(bytes), std::move(*parsed)};
}

void UpstreamExchange::take(UpstreamAnswer answer)
{
    const DnsRcode rcode = dnsRcode(answer.parsed.flags);
    if (rcode == DnsRcode::ServFail || rcode == DnsRcode::Refused || rcode == DnsRcode::NotImp ||
        rcode == DnsRcode::FormErr) {
        askNext();
        return;
    }
    finish(std::move(answer));
}

void UpstreamExchange::finish(std::optional<UpstreamAnswer> answer)
{
    m_timeout.stop();
    m_socket.close();
    if (m_done) {
        const Done done = std::move(m_done);
        m_done = nullptr;
        done(std::move(answer));
    }
    deleteLater();
}
