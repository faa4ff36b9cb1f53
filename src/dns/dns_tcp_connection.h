// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dns/dns_listener.h"

#include <QTimer>

// One client's TCP connection: messages each after its two-byte length, in both ways, as many as
// the client sends, their replies in the order they are ready. Ends when the client closes it,
// breaks the framing, or stays idle past the timeout with nothing outstanding.
class DnsTcpConnection : public QObject {
    Q_OBJECT
public:
    DnsTcpConnection(int fd, DnsListener::Arrived& arrived, QObject* parent);

    void send(const QByteArray& reply);

private:
    void readable();
    void writable();
    void end();

    SocketHandle m_socket;
    DnsListener::Arrived& m_arrived;
    QByteArray m_input;
    QByteArray m_output;
    int m_outstanding = 0;
    QTimer m_idle;
};
