// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dns/dns_endpoint.h"
#include "dns/dns_wire.h"
#include "dns/socket_handle.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

// An answer an upstream server gave to the resolver's question.
struct UpstreamAnswer {
    QByteArray bytes;
    DnsMessage parsed;
};

// One question asked of the upstream servers in turn: over UDP from a socket and an ID of its
// own, again over TCP when the answer came truncated, on to the next server when one is silent
// past the timeout, refuses, fails or cannot be reached. Only an answer from the server asked, to
// the ID and question asked, is taken. Ends itself once it has called `done`.
class UpstreamExchange : public QObject {
    Q_OBJECT
public:
    // Nothing when no server answered; a truncated answer when that is all there was.
    using Done = std::function<void(std::optional<UpstreamAnswer> answer)>;

    UpstreamExchange(DnsQuestion question, std::vector<DnsEndpoint> servers,
                     std::chrono::milliseconds timeout, Done done, QObject* parent);
    void start() { askNext(); }

private:
    void askNext();
    bool sendUdp(const DnsEndpoint& server);
    void readUdp();
    void startTcp();
    void tcpConnected();
    void readTcp();
    // The answer, when it is the one asked for.
    std::optional<UpstreamAnswer> accepted(QByteArray bytes) const;
    // Takes a full answer, or asks the next server when this one could not answer.
    void take(UpstreamAnswer answer);
    void finish(std::optional<UpstreamAnswer> answer);

    DnsQuestion m_question;
    std::vector<DnsEndpoint> m_servers;
    std::size_t m_next = 0;
    std::uint16_t m_id = 0;
    QByteArray m_query;
    SocketHandle m_socket;
    QByteArray m_tcpInput;
    QTimer m_timeout;
    std::optional<UpstreamAnswer> m_truncated;
    Done m_done;
};
