// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QTcpServer>
#include <QUdpSocket>

#include <cstdint>

// A name server for the resolver's tests and benchmarks, on 127.0.0.1 unless told another address,
// UDP and TCP on one port:
// it answers from a small table, counts the questions it is asked, and can be silent or answer
// every UDP question truncated. Its answers are written here, with nothing of the resolver's code.
class DnsTestUpstream : public QObject {
public:
    enum class Mode { Answer, Silent, TruncateUdp };

    // Port 0 takes a free one.
    explicit DnsTestUpstream(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);

    quint16 port() const { return m_udp.localPort(); }
    void setMode(Mode mode) { m_mode = mode; }
    // An A (4 bytes) or AAAA (16 bytes) record of `name` (lower case, no trailing dot).
    void addAddress(const QByteArray& name, const QHostAddress& address, std::uint32_t ttl);
    // `name` answered NXDOMAIN, with an SOA record of that lifetime and minimum.
    void addMissing(const QByteArray& name, std::uint32_t soaTtl, std::uint32_t soaMinimum);
    // Answers of `name` grow past a UDP client's 512 bytes with this many A records.
    void addMany(const QByteArray& name, int records, std::uint32_t ttl);

    int asked(const QByteArray& name) const { return m_asked.value(name); }
    int askedOverTcp() const { return m_tcpAsked; }
    int askedInAll() const;

private:
    struct Record {
        std::uint16_t type;
        QByteArray data;
        std::uint32_t ttl;
    };
    QByteArray answerTo(const QByteArray& query, bool overUdp);
    void readUdp();
    void acceptTcp();

    // Before the server, whose connections drop their input from it as they go.
    QHash<QTcpSocket*, QByteArray> m_tcpInput;
    QUdpSocket m_udp;
    QTcpServer m_tcp;
    Mode m_mode = Mode::Answer;
    QMultiMap<QByteArray, Record> m_records;
    QMap<QByteArray, std::pair<std::uint32_t, std::uint32_t>> m_missing;
    QMap<QByteArray, int> m_asked;
    int m_tcpAsked = 0;
};

// A query as a client writes it: one question, recursion desired, and an EDNS record of
// `ednsSize` when it is not 0.
QByteArray dnsTestQuery(std::uint16_t id, const QByteArray& name, std::uint16_t type,
                        std::uint16_t ednsSize = 0);
