// SPDX-License-Identifier: GPL-3.0-or-later
// The administrators' commands on a managed account's web rules, as the parents' console makes
// them: what the rules are, the changes to them and to the categories. Polkit authorises them, so
// none carries the parent's code.
#include "service/daemon.h"
#include "service/daemon_errors.h"
#include "service/shown_rules.h"
#include "session/rule_writer.h"

QVariantMap Daemon::Rules(const QString& name)
{
    if (!callerAdministers())
        return {};
    const ManagedAccount* account = managed(name);
    if (!account)
        return {};
    const Result<QVariantMap> shown = shownRules(account->dataFolder());
    if (!shown.ok()) {
        fail(kFailed, shown.error());
        return {};
    }
    return shown.value();
}

void Daemon::ChangeRules(const QString& name, const QVariantMap& change)
{
    if (!callerAdministers())
        return;
    const std::optional<RuleChange> asked = ruleChangeAsked(change);
    if (!asked)
        return;
    // A group's changes are the server's to check with the group's code, which no administrator
    // of one machine is asked for.
    const ManagedAccount* account = managedOutsideAGroup(name);
    if (!account)
        return;
    changeOwnRules(*account,
                   [&](const ManagedAccount& own) { return RuleWriter(own.dataFolder()).apply(*asked); });
}

qlonglong Daemon::ImportCategoriesFor(const QString& name, const QDBusUnixFileDescriptor& lists,
                                      const QString& listsName, const QStringList& categories,
                                      qlonglong& refused)
{
    refused = 0;
    if (!callerAdministers())
        return 0;
    if (const ManagedAccount* account = managedOutsideAGroup(name))
        importCategoriesLater(*account, lists, listsName, categories, {});
    return 0;
}

qlonglong Daemon::RemoveCategoryFrom(const QString& name, const QString& category)
{
    if (!callerAdministers())
        return 0;
    if (const ManagedAccount* account = managedOutsideAGroup(name))
        removeCategoryLater(*account, category, {});
    return 0;
}
