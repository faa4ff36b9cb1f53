// SPDX-License-Identifier: GPL-3.0-or-later
#include "dns/dns_policy_sources.h"

#include "store/category_table.h"
#include "store/own_sites.h"
#include "store/sqlite_connection.h"

#include <QFile>

namespace {

std::optional<std::string> hostKey(QByteArrayView line)
{
    return categoryEntryKey(CategoryEntryKind::Domain, line);
}

} // namespace

Result<DomainSet> readHostList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return Result<DomainSet>::failure(
            QStringLiteral("cannot read the list of hosts %1: %2").arg(path, file.errorString()));
    DomainSet hosts;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (const qsizetype comment = line.indexOf('#'); comment >= 0)
            line.truncate(comment);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (std::optional<std::string> key = hostKey(line))
            hosts.add(std::move(*key));
    }
    return hosts;
}

Result<DomainSet> readBlackListHosts(const QString& databasePath)
{
    auto opened = SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
    if (!opened.ok())
        return Result<DomainSet>::failure(opened.error());
    Statement rows(*opened.value(), QStringLiteral("SELECT URL FROM liste"));
    DomainSet hosts;
    while (rows.step()) {
        if (const std::optional<QString> site = wholeSiteOf(rows.column(0).toString()))
            hosts.add(site->toStdString());
    }
    if (rows.failed())
        return Result<DomainSet>::failure(rows.error());
    return hosts;
}

DomainSet domainsOf(const QStringList& typed)
{
    DomainSet domains;
    for (const QString& domain : typed) {
        if (std::optional<std::string> key = hostKey(domain.toUtf8()))
            domains.add(std::move(*key));
    }
    return domains;
}

Result<std::shared_ptr<const DnsPolicy>> loadDnsPolicy(const QString& databasePath,
                                                       const QString& encryptedDnsListPath,
                                                       const QStringList& allowedDestinations,
                                                       DnsChoices choices)
{
    using Loaded = Result<std::shared_ptr<const DnsPolicy>>;
    DnsPolicy::Sources sources;
    sources.categories = buildCategoryIndex(databasePath);
    if (sources.categories == nullptr)
        return Loaded::failure(
            QStringLiteral("cannot read the categories of the site database %1").arg(databasePath));
    Result<DomainSet> blackList = readBlackListHosts(databasePath);
    if (!blackList.ok())
        return Loaded::failure(
            QStringLiteral("cannot read the black list of %1: %2").arg(databasePath, blackList.error()));
    sources.blackList = std::move(blackList.value());
    if (choices.blockEncryptedDns) {
        Result<DomainSet> encrypted = readHostList(encryptedDnsListPath);
        if (!encrypted.ok())
            return Loaded::failure(encrypted.error());
        sources.encryptedDns = std::move(encrypted.value());
    }
    sources.allowedDestinations = domainsOf(allowedDestinations);
    sources.choices = choices;
    return std::shared_ptr<const DnsPolicy>(std::make_shared<DnsPolicy>(std::move(sources)));
}
