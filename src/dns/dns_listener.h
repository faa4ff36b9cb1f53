// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "dns/dns_endpoint.h"
#include "dns/socket_handle.h"

#include <QObject>

#include <functional>

// The UDP socket and the TCP listening socket of one address and port, on the event loop of the
// thread the listener lives on. Hands each message a client sends to `arrived`, with the way
// back to that client.
class DnsListener : public QObject {
    Q_OBJECT
public:
    enum class Transport { Udp, Tcp };
    // Sends one reply to the client; does nothing once the client is gone.
    using Reply = std::function<void(const QByteArray& reply)>;
    using Arrived = std::function<void(QByteArrayView message, Transport transport, Reply reply)>;

    explicit DnsListener(Arrived arrived, QObject* parent = nullptr);
    ~DnsListener() override;

    // Listens on both; port 0 takes a free port, the same for both. The failure names the address,
    // the port, the transport and the system's reason.
    Status listen(const DnsEndpoint& where);
    // The port listened on, once listening.
    quint16 port() const { return m_port; }

private:
    void readUdp();
    void acceptTcp();
    void sendUdp(const DnsEndpoint& client, const QByteArray& reply);

    Arrived m_arrived;
    SocketHandle m_udp;
    SocketHandle m_tcp;
    quint16 m_port = 0;
};
