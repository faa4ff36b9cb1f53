// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dns/answered_addresses.h"
#include "dns/dns_cache.h"
#include "dns/dns_listener.h"
#include "dns/dns_policy.h"
#include "dns/dns_query.h"
#include "dns/upstream_exchange.h"

#include <QObject>

#include <memory>

// The resolver of one managed account: the account's DNS queries reach it on a port of its own,
// and it answers them by the account's rules. A name the rules stop gets NXDOMAIN, a search
// engine's host its safe-search alias, and every other name what the system's name servers say,
// from the cache while it lives. Runs on the event loop of the thread it lives on; every call is
// made on that thread.
class DnsResolver : public QObject {
    Q_OBJECT
public:
    struct Settings {
        std::vector<DnsEndpoint> upstreams;
        // How long one upstream server is waited for before the next is asked.
        std::chrono::milliseconds upstreamTimeout{1500};
        DnsCache::Limits cache;
        // Questions out to the upstream servers at once; a query beyond gets SERVFAIL.
        std::size_t mostPending = 512;
    };
    // Told the addresses of each reply about a name the policy reports (an allowed destination).
    using AddressReport =
        std::function<void(const std::string& name, const std::vector<AnsweredAddress>& addresses)>;

    DnsResolver(std::shared_ptr<const DnsPolicy> policy, Settings settings, const DnsClock& clock,
                QObject* parent = nullptr);

    // Listens on `address` (numeric) and `port` for UDP and TCP; port 0 takes a free one.
    Status listen(const QString& address, quint16 port);
    quint16 port() const { return m_listener.port(); }

    // Queries judged from now on, and answers still awaited from upstream, follow `policy`.
    void setPolicy(std::shared_ptr<const DnsPolicy> policy) { m_policy = std::move(policy); }
    void setUpstreams(std::vector<DnsEndpoint> upstreams) { m_settings.upstreams = std::move(upstreams); }
    void setAddressReport(AddressReport report) { m_report = std::move(report); }

    // Answers one message a client sent: `reply` is called at once, later, or never for a message
    // dropped.
    void answer(QByteArrayView message, DnsListener::Transport transport, const DnsListener::Reply& reply);

    const DnsCache& cache() const { return m_cache; }

private:
    using Answered = std::function<void(std::optional<UpstreamAnswer> answer)>;
    // The upstream's answer to `question`, from the cache or from the servers.
    void resolve(const DnsQuestion& question, Answered answered);
    void send(const DnsQuery& query, DnsListener::Transport transport, const DnsListener::Reply& reply,
              QByteArray bytes);
    void forward(const DnsQuery& query, DnsListener::Transport transport, DnsListener::Reply reply);
    void answerAsAlias(const DnsQuery& query, std::string_view target, DnsListener::Transport transport,
                       DnsListener::Reply reply);
    // Whether the rules stop the name now, as they may have come to while its answer was awaited.
    bool blockedNow(const DnsQuery& query) const;

    std::shared_ptr<const DnsPolicy> m_policy;
    Settings m_settings;
    DnsCache m_cache;
    DnsListener m_listener;
    AddressReport m_report;
    std::size_t m_pending = 0;
};
