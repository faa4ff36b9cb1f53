// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/state/published_sites.h"

#include "store/data_folder.h"
#include "store/sqlite_connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QString serviceOwnFolder(const QString& accountFolder)
{
    return accountFolder + QStringLiteral("/.service");
}

QString workingSitesDatabase(const QString& accountFolder)
{
    return serviceOwnFolder(accountFolder) + QStringLiteral("/sites.db");
}

DataFolder rulesTheServiceWrites(const QString& accountFolder)
{
    return DataFolder(accountFolder).withSitesDatabase(workingSitesDatabase(accountFolder));
}

Status prepareWorkingSites(const QString& accountFolder)
{
    const QString folder = serviceOwnFolder(accountFolder);
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return Status::failure(QStringLiteral("Cannot make the folder %1.").arg(folder));
    const QString working = workingSitesDatabase(accountFolder);
    if (QFileInfo::exists(working))
        return Status::success();
    // Copied under another name first, so that a copy cut short is never taken for the database.
    const QString copy = working + QStringLiteral(".new");
    QFile::remove(copy);
    if (!QFile::copy(DataFolder(accountFolder).sitesDatabase(), copy) || !QFile::rename(copy, working)) {
        QFile::remove(copy);
        return Status::failure(
            QStringLiteral("Cannot make the service's copy %1 of the site database.").arg(working));
    }
    return Status::success();
}

Status publishSites(const QString& accountFolder)
{
    const QString published = DataFolder(accountFolder).sitesDatabase();
    const QString next = published + QStringLiteral(".new");
    QFile::remove(next);
    const auto failed = [&](const QString& why) {
        QFile::remove(next);
        return Status::failure(
            QStringLiteral("Cannot give the account its copy %1 of the rules: %2").arg(published, why));
    };
    {
        Result<std::shared_ptr<SqliteConnection>> working =
            SqliteConnection::open(workingSitesDatabase(accountFolder), SqliteConnection::Mode::OpenExisting);
        if (!working.ok())
            return failed(working.error());
        Result<std::shared_ptr<SqliteConnection>> copy =
            SqliteConnection::open(next, SqliteConnection::Mode::Create);
        if (!copy.ok())
            return failed(copy.error());
        if (const Status copied = working.value()->copyInto(*copy.value()); !copied.ok())
            return failed(copied.error());
    }
    if (!QFile::setPermissions(next, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return failed(QStringLiteral("its permissions cannot be set"));
    // The account's open copy keeps what it held; the next open finds the new one.
    if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(published).constData()) != 0)
        return failed(systemError());
    return Status::success();
}
