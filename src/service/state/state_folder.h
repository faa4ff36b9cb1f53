// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "core/user_accounts.h"

#include <QString>
#include <QStringList>

// The service's own folder: one folder per managed account, named after it, that holds the
// account's rules as a data folder does. The account reads its rules there but writes nothing;
// the code's hash and the counters in it are the service's alone.
class StateFolder {
public:
    explicit StateFolder(QString path)
        : m_path(std::move(path))
    {
    }

    // systemd's StateDirectory when the service runs under it (the first one named), else
    // /var/lib/sentrel.
    static QString defaultPath();
    // Whether `name` can be an account's name and a folder's at once: no path can hide in it.
    static bool isAccountName(const QString& name);
    // Whether the service keeps a folder for `account`, whether it answers now or not: in
    // /var/lib/sentrel, or in the folder a trial service is given, which can only add one. What
    // the agent asks before it takes its rules from anywhere else.
    static bool keepsRulesOf(const QString& account);

    const QString& path() const { return m_path; }
    QString accountFolder(const QString& account) const;
    QStringList managedAccounts() const;
    bool manages(const QString& account) const;

    // Puts the account under the service: its folder is made from the delivered content, with the
    // rules of the account's own data folder when it has one (`previousDataFolder`, read as the
    // account; see copyAccountsRules): never its code, which the parent sets for the service.
    // The folder appears whole or not at all; an account already managed is left as it is.
    Status manage(const UserAccount& account, const QString& previousDataFolder,
                  const QString& deliveredContent, const UserAccounts& accounts) const;
    // Makes an account's folder root's, readable by the account's group `gid` alone: what
    // managing does, and what the service does again at its start for a folder made before.
    static Status keepForItsAccount(const QString& folder, uint gid);
    // Gives the account back to itself: its folder goes.
    Status unmanage(const QString& account) const;

private:
    QString m_path;
};
