// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/network_confinement.h"

#include "dns/dns_endpoint.h"
#include "dns/dns_policy_sources.h"
#include "service/journal.h"
#include "service/net/browser_cgroup.h"
#include "service/net/confinement_table.h"
#include "service/net/nft_table.h"

#include <QFileInfo>

namespace {

// A program connects a moment after it resolved, and reuses the connection after: an answer's
// address stays allowed a while longer than the shortest lifetimes names are given.
constexpr std::chrono::seconds kShortestAllowance{60};
// Tries at finding a port free on both loopbacks.
constexpr int kPortTries = 5;

} // namespace

NetworkConfinement::NetworkConfinement(QString encryptedDnsList, QString resolvConf,
                                       std::vector<DnsEndpoint> upstreams)
    : m_encryptedDnsList(std::move(encryptedDnsList))
    , m_resolvConf(std::move(resolvConf))
    , m_upstreams(std::move(upstreams))
{
    m_resolvConfWatch.addPaths({m_resolvConf, QFileInfo(m_resolvConf).path()});
    QObject::connect(&m_resolvConfWatch, &QFileSystemWatcher::fileChanged, &m_resolvConfWatch,
                     [this] { readTheNameServersAgain(); });
    QObject::connect(&m_resolvConfWatch, &QFileSystemWatcher::directoryChanged, &m_resolvConfWatch,
                     [this] { readTheNameServersAgain(); });
}

void NetworkConfinement::readTheNameServersAgain()
{
    // A file renamed over the old one is watched anew.
    if (!m_resolvConfWatch.files().contains(m_resolvConf))
        m_resolvConfWatch.addPath(m_resolvConf);
    Result<std::vector<DnsEndpoint>> read = readNameServers(m_resolvConf);
    if (!read.ok()) {
        qCWarning(lcService, "The resolvers keep the name servers they had: %s",
                  qUtf8Printable(read.error()));
        return;
    }
    const auto texts = [](const std::vector<DnsEndpoint>& servers) {
        QStringList named;
        for (const DnsEndpoint& server : servers)
            named << server.text();
        return named;
    };
    if (texts(read.value()) == texts(m_upstreams))
        return;
    qCInfo(lcService, "The resolvers ask %s from now on.",
           qUtf8Printable(texts(read.value()).join(QStringLiteral(", "))));
    m_upstreams = std::move(read.value());
    for (auto& [uid, resolvers] : m_resolvers)
        resolvers.setUpstreams(m_upstreams);
}

Result<std::shared_ptr<const DnsPolicy>> NetworkConfinement::policyOf(const Account& account) const
{
    return loadDnsPolicy(account.sitesDatabase, m_encryptedDnsList, account.allowedDestinations, m_choices);
}

Result<NetworkConfinement::Resolvers>
NetworkConfinement::startResolvers(const Account& account, std::shared_ptr<const DnsPolicy> policy)
{
    DnsResolver::Settings settings;
    settings.upstreams = m_upstreams;
    QString why;
    for (int attempt = 0; attempt < kPortTries; ++attempt) {
        Resolvers resolvers{std::make_unique<DnsResolver>(policy, settings, m_clock),
                            std::make_unique<DnsResolver>(policy, settings, m_clock)};
        if (const Status v4 = resolvers.v4->listen(QStringLiteral("127.0.0.1"), 0); !v4.ok())
            return Result<Resolvers>::failure(v4.error());
        const Status v6 = resolvers.v6->listen(QStringLiteral("::1"), resolvers.v4->port());
        if (!v6.ok()) {
            why = v6.error();
            continue;
        }
        const uint uid = account.uid;
        for (DnsResolver* resolver : {resolvers.v4.get(), resolvers.v6.get()})
            resolver->setAddressReport(
                [this, uid](const std::string&, const std::vector<AnsweredAddress>& addresses) {
                    allowAddresses(uid, addresses);
                });
        return resolvers;
    }
    return Result<Resolvers>::failure(why);
}

Status NetworkConfinement::confine(const std::vector<Account>& accounts)
{
    std::map<uint, Resolvers> kept;
    std::map<uint, Account> confined;
    std::vector<ConfinedAccount> table;
    QStringList problems;
    for (const Account& account : accounts) {
        const Result<std::shared_ptr<const DnsPolicy>> policy = policyOf(account);
        if (!policy.ok()) {
            problems << policy.error();
            continue;
        }
        if (const Status made = BrowserCgroups::make(account.uid); !made.ok()) {
            problems << made.error();
            continue;
        }
        auto running = m_resolvers.find(account.uid);
        if (running != m_resolvers.end()) {
            running->second.setPolicy(policy.value());
            kept[account.uid] = std::move(running->second);
        } else {
            Result<Resolvers> started = startResolvers(account, policy.value());
            if (!started.ok()) {
                problems << QStringLiteral("The resolver of %1 cannot start: %2")
                                .arg(account.name, started.error());
                continue;
            }
            kept[account.uid] = std::move(started.value());
        }
        confined[account.uid] = account;
        table.push_back({account.uid, kept[account.uid].v4->port()});
    }
    const Status loaded = loadNftScript(confinementScript(table));
    if (!loaded.ok())
        problems.prepend(loaded.error());
    m_resolvers = std::move(kept);
    // An account no longer confined leaves its cgroup once its browser has ended.
    for (const auto& [uid, account] : m_accounts) {
        if (!confined.count(uid))
            BrowserCgroups::remove(uid);
    }
    m_accounts = std::move(confined);
    return problems.isEmpty() ? Status::success() : Status::failure(problems.join(QLatin1Char('\n')));
}

Status NetworkConfinement::rulesChanged(const Account& account)
{
    const auto running = m_resolvers.find(account.uid);
    if (running == m_resolvers.end())
        return Status::success();
    const Result<std::shared_ptr<const DnsPolicy>> policy = policyOf(account);
    if (!policy.ok())
        return Status::failure(policy.error());
    running->second.setPolicy(policy.value());
    m_accounts[account.uid] = account;
    return Status::success();
}

void NetworkConfinement::followBrowserChoices(const BrowserPolicyChoices& choices)
{
    m_choices.safeSearch = {choices.safeSearch, choices.restrictedYouTube};
    for (const auto& [uid, account] : m_accounts) {
        if (const Status read = rulesChanged(account); !read.ok())
            qCWarning(lcService, "%s", qUtf8Printable(read.error()));
    }
}

void NetworkConfinement::forgetAllowedAddresses(uint uid) const
{
    if (!m_accounts.count(uid))
        return;
    const Status flushed =
        loadNftScript(QStringLiteral("flush set inet sentrel %1\nflush set inet sentrel %2\n")
                          .arg(allowedSetOf(uid, 4), allowedSetOf(uid, 6)));
    if (!flushed.ok())
        qCWarning(lcService, "%s", qUtf8Printable(flushed.error()));
}

void NetworkConfinement::allowAddresses(uint uid, const std::vector<AnsweredAddress>& addresses) const
{
    QString script;
    for (const AnsweredAddress& address : addresses) {
        const QString set = QStringLiteral("inet sentrel ") + allowedSetOf(uid, address.isIpv6() ? 6 : 4);
        const QString lasting = QStringLiteral("%1 { %2 timeout %3s }\n")
                                    .arg(set, address.text())
                                    .arg(std::max(address.lifetime, kShortestAllowance).count());
        // Added, taken away and added again: an element already there keeps its old lifetime
        // when only added, and one missing cannot be taken away; the three are one transaction.
        script += QStringLiteral("add element ") + lasting +
                  QStringLiteral("delete element %1 { %2 }\n").arg(set, address.text()) +
                  QStringLiteral("add element ") + lasting;
    }
    if (script.isEmpty())
        return;
    if (const Status added = loadNftScript(script); !added.ok())
        qCWarning(lcService, "%s", qUtf8Printable(added.error()));
}
