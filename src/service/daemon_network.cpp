// SPDX-License-Identifier: GPL-3.0-or-later
// The managed accounts' network: the browser Sentrel starts is the one program of theirs that
// reaches the web.
#include "service/daemon.h"
#include "service/daemon_errors.h"
#include "service/journal.h"
#include "service/net/browser_cgroup.h"
#include "service/net/browser_placement.h"

void Daemon::PlaceBrowser(qlonglong pid)
{
    const ManagedAccount* account = callersManagedAccount();
    if (!account)
        return;
    const Caller* agent = callerRunningTheAgent();
    if (!agent || !m_networkConfined)
        return;
    const uint uid = *account->uid();
    if (const Status may = mayPlaceBrowser(m_ground.processes, uid, agent->pid, pid, m_startableBrowserFiles);
        !may.ok()) {
        qCWarning(lcService, "The network is refused to process %lld of %s: %s", pid,
                  qUtf8Printable(account->name()), qUtf8Printable(may.error()));
        fail(kAccessDenied, may.error());
        return;
    }
    if (const Status placed = BrowserCgroups::place(uid, processTreeOf(m_ground.processes, uid, pid));
        !placed.ok())
        fail(kFailed, placed.error());
}

void Daemon::AllowDestination(const QString& name, const QString& domain)
{
    if (!callerAdministers())
        return;
    const ManagedAccount* account = managed(name);
    if (!account)
        return;
    if (const Status allowed = account->allowedDestinations().allow(domain); !allowed.ok())
        fail(AllowedDestinations::keptForm(domain) ? kFailed : kInvalidArgs, allowed.error());
}

void Daemon::DenyDestination(const QString& name, const QString& domain)
{
    if (!callerAdministers())
        return;
    const ManagedAccount* account = managed(name);
    if (!account)
        return;
    if (const Status denied = account->allowedDestinations().deny(domain); !denied.ok())
        fail(kFailed, denied.error());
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
    return {{QStringLiteral("confined"), m_networkConfined},
            {QStringLiteral("allowed"), allowed.value()},
            {QStringLiteral("placed"), account->uid() ? BrowserCgroups::processCount(*account->uid()) : 0}};
}
