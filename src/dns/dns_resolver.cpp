// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_resolver.h"

#include "dns/dns_reply.h"

DnsResolver::DnsResolver(std::shared_ptr<const DnsPolicy> policy, Settings settings, const DnsClock& clock,
                         QObject* parent)
    : QObject(parent)
    , m_policy(std::move(policy))
    , m_settings(std::move(settings))
    , m_cache(clock, m_settings.cache)
    , m_listener([this](QByteArrayView message, DnsListener::Transport transport,
                        const DnsListener::Reply& reply) { answer(message, transport, reply); })
{
}

Status DnsResolver::listen(const QString& address, quint16 port)
{
    const std::optional<DnsEndpoint> where = DnsEndpoint::of(address, port);
    if (!where)
        return Status::failure(
            QStringLiteral("cannot listen for DNS queries on \"%1\": not a numeric IPv4 or IPv6 address")
                .arg(address));
    return m_listener.listen(*where);
}

void DnsResolver::answer(QByteArrayView message, DnsListener::Transport transport,
                         const DnsListener::Reply& reply)
{
    ReadQuery read = readDnsQuery(message);
    switch (read.outcome) {
    case ReadQuery::Outcome::Drop:
        return;
    case ReadQuery::Outcome::Refuse:
        reply(refusalReply(message, read.refusal));
        return;
    case ReadQuery::Outcome::Answer:
        break;
    }
    const DnsQuery& query = read.query;
    const DnsPolicy::Verdict verdict = m_policy->judge(query.question.name);
    switch (verdict.outcome) {
    case DnsPolicy::Outcome::Block:
        send(query, transport, reply, plainReply(query, DnsRcode::NxDomain));
        return;
    case DnsPolicy::Outcome::SafeSearch:
        answerAsAlias(query, verdict.target, transport, reply);
        return;
    case DnsPolicy::Outcome::Forward:
        forward(query, transport, reply);
        return;
    }
}

void DnsResolver::forward(const DnsQuery& query, DnsListener::Transport transport, DnsListener::Reply reply)
{
    resolve(query.question, [this, query, transport, reply](std::optional<UpstreamAnswer> answer) {
        if (blockedNow(query))
            send(query, transport, reply, plainReply(query, DnsRcode::NxDomain));
        else if (!answer)
            send(query, transport, reply, plainReply(query, DnsRcode::ServFail));
        else
            send(query, transport, reply, relayedReply(std::move(answer->bytes), query));
    });
}

void DnsResolver::answerAsAlias(const DnsQuery& query, std::string_view target,
                                DnsListener::Transport transport, DnsListener::Reply reply)
{
    DnsQuestion asked{dnsWireName(target), std::string(target), query.question.type, query.question.klass};
    resolve(asked, [this, query, target, transport, reply](std::optional<UpstreamAnswer> answer) {
        if (blockedNow(query))
            send(query, transport, reply, plainReply(query, DnsRcode::NxDomain));
        else if (!answer)
            send(query, transport, reply, plainReply(query, DnsRcode::ServFail));
        else
            send(query, transport, reply, aliasReply(query, target, answer->bytes, answer->parsed));
    });
}

bool DnsResolver::blockedNow(const DnsQuery& query) const
{
    return m_policy->judge(query.question.name).outcome == DnsPolicy::Outcome::Block;
}

void DnsResolver::resolve(const DnsQuestion& question, Answered answered)
{
    if (std::optional<QByteArray> kept = m_cache.find(question)) {
        if (std::optional<DnsMessage> parsed = parseDnsMessage(*kept)) {
            answered(UpstreamAnswer{std::move(*kept), std::move(*parsed)});
            return;
        }
    }
    if (m_pending >= m_settings.mostPending || m_settings.upstreams.empty()) {
        answered(std::nullopt);
        return;
    }
    ++m_pending;
    auto* exchange = new UpstreamExchange(
        question, m_settings.upstreams, m_settings.upstreamTimeout,
        [this, question, answered = std::move(answered)](std::optional<UpstreamAnswer> answer) {
            --m_pending;
            if (answer)
                m_cache.store(question, answer->bytes, answer->parsed);
            answered(std::move(answer));
        },
        this);
    exchange->start();
}

void DnsResolver::send(const DnsQuery& query, DnsListener::Transport transport,
                       const DnsListener::Reply& reply, QByteArray bytes)
{
    if (m_report && m_policy->reportsAddressesOf(query.question.name)) {
        if (const std::optional<DnsMessage> parsed = parseDnsMessage(bytes)) {
            if (std::vector<AnsweredAddress> addresses = answeredAddresses(bytes, *parsed);
                !addresses.empty())
                m_report(query.question.name, addresses);
        }
    }
    if (transport == DnsListener::Transport::Udp && bytes.size() > query.udpLimit)
        bytes = truncatedReply(bytes, query);
    reply(bytes);
}
