// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/state/state_folder.h"

#include "service/state/account_rules_copy.h"
#include "service/state/published_sites.h"
#include "store/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// The agent, run as the account, reads the rules through the account's group; nobody but the
// service writes them, and no other account, a brother's or a sister's, reads them.
constexpr QFileDevice::Permissions kReadableByItsAccount = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                           QFileDevice::ExeGroup;

} // namespace

QString StateFolder::defaultPath()
{
    const QString named = qEnvironmentVariable("STATE_DIRECTORY").section(QLatin1Char(':'), 0, 0);
    return named.isEmpty() ? QStringLiteral("/var/lib/sentrel") : named;
}

bool StateFolder::keepsRulesOf(const QString& account)
{
    if (!isAccountName(account))
        return false;
    for (const QString& folder : {QStringLiteral("/var/lib/sentrel"), defaultPath()}) {
        if (QFileInfo(folder + QLatin1Char('/') + account).isDir())
            return true;
    }
    return false;
}

bool StateFolder::isAccountName(const QString& name)
{
    // The names useradd accepts by default, a trailing $ for machine accounts included.
    static const QRegularExpression pattern(QStringLiteral("^[a-z_][a-z0-9_-]*[$]?$"));
    return name.size() <= 32 && pattern.match(name).hasMatch();
}

QString StateFolder::accountFolder(const QString& account) const
{
    return m_path + QLatin1Char('/') + account;
}

QStringList StateFolder::managedAccounts() const
{
    QStringList accounts;
    const QStringList folders = QDir(m_path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        if (isAccountName(folder))
            accounts << folder;
    }
    return accounts;
}

bool StateFolder::manages(const QString& account) const
{
    return isAccountName(account) && QFileInfo(accountFolder(account)).isDir();
}

Status StateFolder::manage(const UserAccount& account, const QString& previousDataFolder,
                           const QString& deliveredContent, const UserAccounts& accounts) const
{
    if (!isAccountName(account.name))
        return Status::failure(QStringLiteral("\"%1\" is not a name Sentrel can manage.").arg(account.name));
    if (manages(account.name))
        return Status::success();
    // Built under a name no account can have and renamed at the end, so a failure halfway leaves
    // nothing that a later start would take for a managed account.
    const DataFolder staged(m_path + QStringLiteral("/.new-") + account.name);
    QDir(staged.path()).removeRecursively();
    if (Status made = provisionDataFolder(staged, deliveredContent); !made.ok())
        return made;
    Status done = Status::success();
    if (!previousDataFolder.isEmpty() && QFileInfo(previousDataFolder).isDir())
        done = copyAccountsRules(account, previousDataFolder, staged, accounts);
    if (done.ok())
        done = prepareWorkingSites(staged.path());
    if (done.ok())
        done = keepForItsAccount(staged.path(), account.gid);
    if (done.ok() && !QDir().rename(staged.path(), accountFolder(account.name)))
        done =
            Status::failure(QStringLiteral("Cannot create the folder %1.").arg(accountFolder(account.name)));
    if (!done.ok())
        QDir(staged.path()).removeRecursively();
    return done;
}

Status StateFolder::keepForItsAccount(const QString& folder, uint gid)
{
    if (::chown(QFile::encodeName(folder).constData(), 0, gid) != 0 ||
        !QFile::setPermissions(folder, kReadableByItsAccount))
        return Status::failure(QStringLiteral("Cannot give the folder %1 to its account's group alone: %2")
                                   .arg(folder, QString::fromLocal8Bit(std::strerror(errno))));
    return Status::success();
}

Status StateFolder::unmanage(const QString& account) const
{
    if (!manages(account))
        return Status::failure(QStringLiteral("Sentrel does not manage the account \"%1\".").arg(account));
    if (!QDir(accountFolder(account)).removeRecursively())
        return Status::failure(QStringLiteral("Cannot remove the folder %1.").arg(accountFolder(account)));
    return Status::success();
}
