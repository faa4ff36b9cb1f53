// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_tcp_connection.h"

#include "dns/dns_wire.h"

#include <QPointer>

#include <cerrno>
#include <sys/socket.h>

namespace {

constexpr std::chrono::seconds kIdleTimeout{10};
// A client that sends questions and never reads the answers is let go past this much.
constexpr qsizetype kMostUnsent = 1 << 20;

} // namespace

DnsTcpConnection::DnsTcpConnection(int fd, DnsListener::Arrived& arrived, QObject* parent)
    : QObject(parent)
    , m_arrived(arrived)
{
    m_socket.reset(fd);
    connect(&m_socket.notifier(QSocketNotifier::Read), &QSocketNotifier::activated, this,
            &DnsTcpConnection::readable);
    connect(&m_socket.notifier(QSocketNotifier::Write), &QSocketNotifier::activated, this,
            &DnsTcpConnection::writable);
    m_socket.notifier(QSocketNotifier::Write).setEnabled(false);
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleTimeout);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_outstanding == 0 && m_output.isEmpty())
            end();
        else
            m_idle.start();
    });
    m_idle.start();
}

void DnsTcpConnection::readable()
{
    char chunk[16384];
    const ssize_t got = ::recv(m_socket.fd(), chunk, sizeof chunk, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (got <= 0) {
        end();
        return;
    }
    m_idle.start();
    m_input.append(chunk, got);
    const QPointer<DnsTcpConnection> alive(this);
    qsizetype at = 0;
    while (m_input.size() - at >= 2) {
        const qsizetype length = dnsRead16(m_input, at);
        if (m_input.size() - at - 2 < length)
            break;
        const QByteArray message = m_input.sliced(at + 2, length);
        at += 2 + length;
        ++m_outstanding;
        m_arrived(message, DnsListener::Transport::Tcp, [alive](const QByteArray& reply) {
            if (alive)
                alive->send(reply);
        });
        if (!alive)
            return;
    }
    m_input.remove(0, at);
}

void DnsTcpConnection::send(const QByteArray& reply)
{
    --m_outstanding;
    if (!m_socket.isOpen())
        return;
    if (m_output.size() > kMostUnsent) {
        end();
        return;
    }
    dnsAppend16(m_output, static_cast<std::uint16_t>(reply.size()));
    m_output.append(reply);
    writable();
}

void DnsTcpConnection::writable()
{
    if (!m_socket.isOpen())
        return;
    while (!m_output.isEmpty()) {
        const ssize_t sent = ::send(m_socket.fd(), m_output.constData(),
                                    static_cast<std::size_t>(m_output.size()), MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
                break;
            end();
            return;
        }
        m_output.remove(0, sent);
    }
    m_socket.notifier(QSocketNotifier::Write).setEnabled(!m_output.isEmpty());
}

void DnsTcpConnection::end()
{
    m_socket.close();
    m_idle.stop();
    deleteLater();
}
