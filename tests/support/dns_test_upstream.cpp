// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns_test_upstream.h"

#include <QTcpSocket>

namespace {

void put16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value & 0xFF));
}

void put32(QByteArray& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value >> 16));
    put16(out, static_cast<std::uint16_t>(value));
}

std::uint16_t get16(const QByteArray& in, qsizetype at)
{
    return static_cast<std::uint16_t>((static_cast<std::uint8_t>(in[at]) << 8) |
                                      static_cast<std::uint8_t>(in[at + 1]));
}

QByteArray wire(const QByteArray& name)
{
    QByteArray out;
    for (const QByteArray& label : name.split('.')) {
        out.append(static_cast<char>(label.size()));
        out.append(label);
    }
    out.append('\0');
    return out;
}

} // namespace

QByteArray dnsTestQuery(std::uint16_t id, const QByteArray& name, std::uint16_t type, std::uint16_t ednsSize)
{
    QByteArray query;
    put16(query, id);
    put16(query, 0x0100);
    put16(query, 1);
    put16(query, 0);
    put16(query, 0);
    put16(query, ednsSize != 0 ? 1 : 0);
    query.append(wire(name));
    put16(query, type);
    put16(query, 1);
    if (ednsSize != 0) {
        query.append('\0');
        put16(query, 41);
        put16(query, ednsSize);
        put32(query, 0);
        put16(query, 0);
    }
    return query;
}

DnsTestUpstream::DnsTestUpstream(const QHostAddress& address, quint16 port)
{
    m_udp.bind(address, port);
    m_tcp.listen(address, m_udp.localPort());
    connect(&m_udp, &QUdpSocket::readyRead, this, &DnsTestUpstream::readUdp);
    connect(&m_tcp, &QTcpServer::newConnection, this, &DnsTestUpstream::acceptTcp);
}

void DnsTestUpstream::addAddress(const QByteArray& name, const QHostAddress& address, std::uint32_t ttl)
{
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        QByteArray data;
        put32(data, address.toIPv4Address());
        m_records.insert(name, {1, data, ttl});
    } else {
        const Q_IPV6ADDR six = address.toIPv6Address();
        m_records.insert(name, {28, QByteArray(reinterpret_cast<const char*>(six.c), 16), ttl});
    }
}

void DnsTestUpstream::addMissing(const QByteArray& name, std::uint32_t soaTtl, std::uint32_t soaMinimum)
{
    m_missing.insert(name, {soaTtl, soaMinimum});
}

void DnsTestUpstream::addMany(const QByteArray& name, int records, std::uint32_t ttl)
{
    for (int i = 0; i < records; ++i)
        addAddress(name, QHostAddress(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250 + 1)), ttl);
}

int DnsTestUpstream::askedInAll() const
{
    int all = 0;
    for (int count : m_asked)
        all += count;
    return all;
}

QByteArray DnsTestUpstream::answerTo(const QByteArray& query, bool overUdp)
{
    // The question: labels from offset 12 to the root, then type and class.
    qsizetype at = 12;
    QByteArrayList labels;
    while (at < query.size() && query[at] != '\0') {
        const int length = static_cast<std::uint8_t>(query[at]);
        labels.append(query.mid(at + 1, length).toLower());
        at += 1 + length;
    }
    const QByteArray name = labels.join('.');
    const std::uint16_t type = get16(query, at + 1);
    const QByteArray question = query.mid(12, at + 5 - 12);
    ++m_asked[name];

    QList<Record> answers;
    for (const Record& record : m_records.values(name)) {
        if (record.type == type)
            answers.prepend(record);
    }
    const bool missing = m_missing.contains(name);
    const bool truncated = overUdp && m_mode == Mode::TruncateUdp;
    QByteArray answer;
    put16(answer, get16(query, 0));
    put16(answer, 0x8180 | (truncated ? 0x0200 : 0) | (missing ? 3 : 0));
    put16(answer, 1);
    put16(answer, truncated ? 0 : static_cast<std::uint16_t>(answers.size()));
    put16(answer, missing ? 1 : 0);
    put16(answer, 0);
    answer.append(question);
    if (!truncated) {
        for (const Record& record : answers) {
            put16(answer, 0xC00C);
            put16(answer, record.type);
            put16(answer, 1);
            put32(answer, record.ttl);
            put16(answer, static_cast<std::uint16_t>(record.data.size()));
            answer.append(record.data);
        }
    }
    if (missing) {
        const auto [soaTtl, minimum] = m_missing.value(name);
        QByteArray soa = wire("ns.example") + wire("admin.example");
        for (std::uint32_t field : {1u, 3600u, 600u, 86400u, minimum})
            put32(soa, field);
        answer.append(wire("example"));
        put16(answer, 6);
        put16(answer, 1);
        put32(answer, soaTtl);
        put16(answer, static_cast<std::uint16_t>(soa.size()));
        answer.append(soa);
    }
    return answer;
}

void DnsTestUpstream::readUdp()
{
    while (m_udp.hasPendingDatagrams()) {
        QHostAddress from;
        quint16 port = 0;
        QByteArray query(static_cast<qsizetype>(m_udp.pendingDatagramSize()), Qt::Uninitialized);
        m_udp.readDatagram(query.data(), query.size(), &from, &port);
        if (query.size() < 17)
            continue;
        const QByteArray answer = answerTo(query, true);
        if (m_mode != Mode::Silent)
            m_udp.writeDatagram(answer, from, port);
    }
}

void DnsTestUpstream::acceptTcp()
{
    while (QTcpSocket* client = m_tcp.nextPendingConnection()) {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QTcpSocket::readyRead, this, [this, client] {
            QByteArray& buffered = m_tcpInput[client];
            buffered.append(client->readAll());
            while (buffered.size() >= 2 && buffered.size() >= 2 + get16(buffered, 0)) {
                const QByteArray query = buffered.mid(2, get16(buffered, 0));
                buffered.remove(0, 2 + query.size());
                ++m_tcpAsked;
                if (m_mode == Mode::Silent)
                    continue;
                const QByteArray answer = answerTo(query, false);
                QByteArray framed;
                put16(framed, static_cast<std::uint16_t>(answer.size()));
                client->write(framed + answer);
            }
        });
        connect(client, &QObject::destroyed, this, [this, client] { m_tcpInput.remove(client); });
    }
}
