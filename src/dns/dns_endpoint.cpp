// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_endpoint.h"

#include <QFile>

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>

std::optional<DnsEndpoint> DnsEndpoint::of(const QString& host, quint16 port)
{
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const QByteArray service = QByteArray::number(port);
    if (getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &found) != 0 || found == nullptr)
        return std::nullopt;
    DnsEndpoint endpoint;
    std::memcpy(&endpoint.address, found->ai_addr, found->ai_addrlen);
    endpoint.length = found->ai_addrlen;
    freeaddrinfo(found);
    return endpoint;
}

quint16 DnsEndpoint::port() const
{
    if (family() == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
}

QString DnsEndpoint::text() const
{
    char host[NI_MAXHOST] = "?";
    getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, nullptr, 0,
                NI_NUMERICHOST);
    return QStringLiteral("%1 port %2").arg(QString::fromUtf8(host)).arg(port());
}

Result<std::vector<DnsEndpoint>> readNameServers(const QString& resolvConfPath)
{
    using Read = Result<std::vector<DnsEndpoint>>;
    QFile file(resolvConfPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Read::failure(
            QStringLiteral("cannot read the name servers of %1: %2").arg(resolvConfPath, file.errorString()));
    std::vector<DnsEndpoint> servers;
    while (!file.atEnd()) {
        const QList<QByteArray> words = file.readLine().simplified().split(' ');
        if (words.size() < 2 || words[0] != "nameserver")
            continue;
        if (std::optional<DnsEndpoint> server = DnsEndpoint::of(QString::fromLatin1(words[1]), 53))
            servers.push_back(*server);
    }
    if (servers.empty())
        servers.push_back(*DnsEndpoint::of(QStringLiteral("127.0.0.1"), 53));
    return servers;
}

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
