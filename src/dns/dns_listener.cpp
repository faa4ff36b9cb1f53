// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_listener.h"

#include "dns/dns_tcp_connection.h"

#include <QPointer>

#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype kLargestMessage = 65535;
// Datagrams read at one wake-up, so that a flood on one port leaves the event loop its turn.
constexpr int kDatagramsAtOnce = 64;
constexpr int kMostTcpClients = 64;

QString cannotListen(const DnsEndpoint& where, const char* transport, int error)
{
    return QStringLiteral("cannot listen for DNS queries on %1 (%2): %3")
        .arg(where.text(), QLatin1String(transport), systemErrorText(error));
}

} // namespace

DnsListener::DnsListener(Arrived arrived, QObject* parent)
    : QObject(parent)
    , m_arrived(std::move(arrived))
{
}

DnsListener::~DnsListener() = default;

Status DnsListener::listen(const DnsEndpoint& requested)
{
    DnsEndpoint where = requested;
    const auto bound = [&](SocketHandle& socket, int type, const char* transport) -> Status {
        socket.reset(::socket(where.family(), type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        // TCP may take a port its connections of a moment ago still hold; UDP may not, or two
        // resolvers could share one port unawares.
        const int on = 1;
        if (!socket.isOpen() ||
            (type == SOCK_STREAM &&
             ::setsockopt(socket.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) ||
            ::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&where.address), where.length) != 0 ||
            (type == SOCK_STREAM && ::listen(socket.fd(), SOMAXCONN) != 0)) {
            const int error = errno;
            socket.close();
            return Status::failure(cannotListen(where, transport, error));
        }
        return Status::success();
    };
    if (const Status udp = bound(m_udp, SOCK_DGRAM, "UDP"); !udp.ok())
        return udp;
    // A free port asked for: TCP takes the one UDP got.
    socklen_t length = sizeof where.address;
    ::getsockname(m_udp.fd(), reinterpret_cast<sockaddr*>(&where.address), &length);
    if (const Status tcp = bound(m_tcp, SOCK_STREAM, "TCP"); !tcp.ok()) {
        m_udp.close();
        return tcp;
    }
    m_port = where.port();
    connect(&m_udp.notifier(QSocketNotifier::Read), &QSocketNotifier::activated, this, &DnsListener::readUdp);
    connect(&m_tcp.notifier(QSocketNotifier::Read), &QSocketNotifier::activated, this,
            &DnsListener::acceptTcp);
    return Status::success();
}

void DnsListener::readUdp()
{
    thread_local std::vector<char> buffer(kLargestMessage);
    const QPointer<DnsListener> alive(this);
    for (int i = 0; i < kDatagramsAtOnce && alive; ++i) {
        DnsEndpoint client;
        client.length = sizeof client.address;
        const ssize_t got = ::recvfrom(m_udp.fd(), buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&client.address), &client.length);
        if (got < 0)
            return;
        m_arrived(QByteArrayView(buffer.data(), got), Transport::Udp,
                  [alive, client](const QByteArray& reply) {
                      if (alive)
                          alive->sendUdp(client, reply);
                  });
    }
}

void DnsListener::sendUdp(const DnsEndpoint& client, const QByteArray& reply)
{
    // A reply the system cannot send now is lost, as a datagram may be: the client asks again.
    ::sendto(m_udp.fd(), reply.constData(), static_cast<std::size_t>(reply.size()), MSG_DONTWAIT,
             reinterpret_cast<const sockaddr*>(&client.address), client.length);
}

void DnsListener::acceptTcp()
{
    for (;;) {
        const int fd = ::accept4(m_tcp.fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        if (findChildren<DnsTcpConnection*>(Qt::FindDirectChildrenOnly).size() >= kMostTcpClients) {
            ::close(fd);
            continue;
        }
        new DnsTcpConnection(fd, m_arrived, this);
    }
}
