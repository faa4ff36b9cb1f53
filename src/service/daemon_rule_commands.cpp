// SPDX-License-Identifier: GPL-3.0-or-later
// The administrators' commands on a managed account's web rules, as the parents' console makes
// them: what the rules are, the changes to them and to the categories; and the browser's choices,
// which hold for every account. Polkit authorises them, so
// none carries the parent's code.
#include "service/browser_policy.h"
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

QVariantMap Daemon::BrowserChoices()
{
    if (!callerAdministers())
        return {};
    const Result<BrowserPolicyChoices> read = readBrowserChoices(m_browserPolicy);
    if (!read.ok()) {
        fail(kFailed, read.error());
        return {};
    }
    return {{QStringLiteral("safe_search"), read.value().safeSearch},
            {QStringLiteral("youtube_restricted"), read.value().restrictedYouTube}};
}

void Daemon::SetBrowserChoices(const QVariantMap& asked)
{
    if (!callerAdministers())
        return;
    const QString safeSearch = QStringLiteral("safe_search");
    const QString restricted = QStringLiteral("youtube_restricted");
    for (const QString& key : asked.keys()) {
        if (key != safeSearch && key != restricted) {
            fail(kInvalidArgs, QStringLiteral("There is no choice \"%1\" of the browser.").arg(key));
            return;
        }
        if (asked.value(key).metaType().id() != QMetaType::Bool) {
            fail(kInvalidArgs, QStringLiteral("The browser's choice \"%1\" is on or off.").arg(key));
            return;
        }
    }
    Result<BrowserPolicyChoices> choices = readBrowserChoices(m_browserPolicy);
    if (!choices.ok()) {
        fail(kFailed, choices.error());
        return;
    }
    choices.value().safeSearch = asked.value(safeSearch, choices.value().safeSearch).toBool();
    choices.value().restrictedYouTube = asked.value(restricted, choices.value().restrictedYouTube).toBool();
    if (const Status written = writeBrowserChoices(m_browserPolicy, choices.value()); !written.ok()) {
        fail(kFailed, written.error());
        return;
    }
    // The accounts' other programs are held to the same choices through their resolver.
    if (m_network)
        m_network->followBrowserChoices(choices.value());
}
