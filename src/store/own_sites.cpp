// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/own_sites.h"

#include "store/address_rows.h"
#include "store/category_address.h"
#include "store/sqlite_connection.h"

#include <QRegularExpression>

const QString kOwnSitesCategory = QStringLiteral("/own sites");

namespace {

const QString kNotASite = QStringLiteral(
    "\"%1\" is not a site: type its name alone, such as example.org, with no http:// and no path.");

Result<std::shared_ptr<SqliteConnection>> opened(const QString& databasePath)
{
    return SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
}

} // namespace

std::optional<QString> wholeSiteOf(const QString& typed)
{
    const QString name = typed.trimmed();
    // Letters of any script, digits and hyphens, in two labels at least: a scheme, a port, a path
    // or a pattern character make an address, not a site.
    static const QRegularExpression site(QStringLiteral("^[\\w-]+(\\.[\\w-]+)+\\.?$"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    if (!site.match(name).hasMatch() || name.contains(QLatin1Char('_')))
        return std::nullopt;
    const std::optional<std::string> key = categoryEntryKey(CategoryEntryKind::Domain, name.toUtf8());
    if (!key)
        return std::nullopt;
    return QString::fromStdString(*key);
}

Status addOwnSite(const QString& databasePath, const QString& site)
{
    if (wholeSiteOf(site) != site)
        return Status::failure(kNotASite.arg(site));
    auto connection = opened(databasePath);
    if (!connection.ok())
        return Status::failure(connection.error());
    Statement insert(*connection.value(),
                     QStringLiteral("INSERT INTO categorie (nom, domaine, URL) VALUES (?1, 1, ?2)"));
    insert.bind(1, kOwnSitesCategory);
    insert.bind(2, site);
    insert.step();
    if (insert.keyTaken())
        return Status::failure(kAddressAlreadyListed);
    return insert.failed() ? Status::failure(insert.error()) : Status::success();
}

Status removeOwnSite(const QString& databasePath, const QString& site)
{
    auto connection = opened(databasePath);
    if (!connection.ok())
        return Status::failure(connection.error());
    Statement remove(*connection.value(),
                     QStringLiteral("DELETE FROM categorie WHERE nom = ?1 AND domaine = 1 AND URL = ?2"));
    remove.bind(1, kOwnSitesCategory);
    remove.bind(2, site);
    remove.step();
    if (remove.failed())
        return Status::failure(remove.error());
    if (connection.value()->changes() == 0)
        return Status::failure(QStringLiteral("The list does not hold %1.").arg(site));
    return Status::success();
}

Result<QStringList> readOwnSites(const QString& databasePath)
{
    auto connection = opened(databasePath);
    if (!connection.ok())
        return Result<QStringList>::failure(connection.error());
    Statement rows(*connection.value(),
                   QStringLiteral("SELECT URL FROM categorie WHERE nom = ?1 AND domaine = 1 ORDER BY URL"));
    rows.bind(1, kOwnSitesCategory);
    QStringList sites;
    while (rows.step())
        sites << rows.column(0).toString();
    if (rows.failed())
        return Result<QStringList>::failure(rows.error());
    return sites;
}
