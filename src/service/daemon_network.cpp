// SPDX-License-Identifier: GPL-3.0-or-later
// The managed accounts' network: the browser Sentrel starts is the one program of theirs that
// reaches the web.
#include "dns/dns_endpoint.h"
#include "service/browser_policy.h"
#include "service/daemon.h"
#include "service/daemon_errors.h"
#include "service/journal.h"
#include "service/net/browser_cgroup.h"
#include "service/net/browser_placement.h"

namespace {

// Rounds of moving a browser's tree into its cgroup before it is taken as whole: Chromium starts
// its helpers within the first moments.
constexpr int kPlacementRounds = 5;

} // namespace

void Daemon::confineNetworks()
{
    if (const Status available = BrowserCgroups::available(); !available.ok()) {
        qCCritical(lcService, "The managed accounts' network cannot be confined: %s",
                   qUtf8Printable(available.error()));
        return;
    }
    const QString resolvConf = QStringLiteral("/etc/resolv.conf");
    Result<std::vector<DnsEndpoint>> upstreams = readNameServers(resolvConf);
    if (!upstreams.ok()) {
        qCCritical(lcService, "The managed accounts' network cannot be confined: %s",
                   qUtf8Printable(upstreams.error()));
        return;
    }
    m_network = std::make_unique<NetworkConfinement>(m_deliveredContent +
                                                         QStringLiteral("/dns/encrypted-dns-and-vpn.txt"),
                                                     resolvConf, std::move(upstreams.value()));
    if (const Result<BrowserPolicyChoices> choices = readBrowserChoices(m_browserPolicy); choices.ok())
        m_network->followBrowserChoices(choices.value());
    confineTheManagedAccounts();
}

void Daemon::confineTheManagedAccounts()
{
    if (!m_network)
        return;
    std::vector<NetworkConfinement::Account> accounts;
    for (const auto& [name, account] : m_accounts) {
        if (account->uid())
            accounts.push_back(networkAccountOf(*account));
    }
    if (const Status confined = m_network->confine(accounts); !confined.ok())
        qCCritical(lcService, "%s", qUtf8Printable(confined.error()));
}

NetworkConfinement::Account Daemon::networkAccountOf(const ManagedAccount& account) const
{
    const Result<QStringList> allowed = account.allowedDestinations().domains();
    if (!allowed.ok())
        qCWarning(lcService, "%s", qUtf8Printable(allowed.error()));
    return {*account.uid(), account.name(), account.dataFolder().sitesDatabase(),
            allowed.ok() ? allowed.value() : QStringList()};
}

void Daemon::networkRulesChanged(const ManagedAccount& account)
{
    if (!m_network || !account.uid())
        return;
    if (const Status read = m_network->rulesChanged(networkAccountOf(account)); !read.ok())
        qCWarning(lcService, "%s", qUtf8Printable(read.error()));
}

void Daemon::PlaceBrowser(qlonglong pid)
{
    const ManagedAccount* account = callersManagedAccount();
    if (!account)
        return;
    const Caller* agent = callerRunningTheAgent();
    if (!agent || !m_network)
        return;
    const uint uid = *account->uid();
    if (const Status may = mayPlaceBrowser(m_ground.processes, uid, agent->pid, pid, m_startableBrowserFiles);
        !may.ok()) {
        qCWarning(lcService, "The network is refused to process %lld of %s: %s", pid,
                  qUtf8Printable(account->name()), qUtf8Printable(may.error()));
        fail(kAccessDenied, may.error());
        return;
    }
    // A process the browser starts while its tree is moved may be born outside: the tree is
    // moved again until it holds nothing new.
    QList<qint64> moved;
    for (int round = 0; round < kPlacementRounds; ++round) {
        const QList<qint64> tree = processTreeOf(pid);
        if (std::all_of(tree.cbegin(), tree.cend(), [&](qint64 process) { return moved.contains(process); }))
            return;
        if (const Status placed = BrowserCgroups::place(uid, tree); !placed.ok()) {
            fail(kFailed, placed.error());
            return;
        }
        moved = tree;
    }
}

void Daemon::AllowDestination(const QString& name, const QString& domain)
{
    if (!callerAdministers())
        return;
    const ManagedAccount* account = managed(name);
    if (!account)
        return;
    if (const Status allowed = account->allowedDestinations().allow(domain); !allowed.ok()) {
        fail(AllowedDestinations::keptForm(domain) ? kFailed : kInvalidArgs, allowed.error());
        return;
    }
    networkRulesChanged(*account);
}

void Daemon::DenyDestination(const QString& name, const QString& domain)
{
    if (!callerAdministers())
        return;
    const ManagedAccount* account = managed(name);
    if (!account)
        return;
    if (const Status denied = account->allowedDestinations().deny(domain); !denied.ok()) {
        fail(kFailed, denied.error());
        return;
    }
    networkRulesChanged(*account);
    if (m_network && account->uid())
        m_network->forgetAllowedAddresses(*account->uid());
}

QVariantMap Daemon::NetworkStatus(const QString& name)
{
    if (!callerAdministers())
        return {};
    const ManagedAccount* account = managed(name);
    if (!account)
        return {};
    const Result<QStringList> allowed = account->allowedDestinations().domains();
    if (!allowed.ok()) {
        fail(kFailed, allowed.error());
        return {};
    }
    return {{QStringLiteral("confined"), m_network != nullptr},
            {QStringLiteral("allowed"), allowed.value()},
            {QStringLiteral("placed"), account->uid() ? BrowserCgroups::processCount(*account->uid()) : 0}};
}
