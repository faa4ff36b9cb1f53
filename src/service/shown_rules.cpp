// SPDX-License-Identifier: GPL-3.0-or-later
#include "service/shown_rules.h"

#include "planning/plan_file.h"
#include "session/rule_change.h"
#include "store/category_table.h"
#include "store/own_sites.h"
#include "store/settings_record.h"
#include "store/site_database.h"
#include "store/table_cursor.h"

namespace {

// Rows read by one statement: a list of many thousand addresses is read in slices.
constexpr int kSlice = 2000;

Result<QStringList> addressesOf(SiteDatabase& sites, AddressList list)
{
    Result<std::unique_ptr<TableCursor>> opened = sites.OpenRecordset(tableOf(list));
    if (!opened.ok())
        return Result<QStringList>::failure(opened.error());
    TableCursor& cursor = *opened.value();
    QStringList addresses;
    // An empty table is a list of no rows, not a failure.
    if (const Status first = cursor.MoveFirst(); !first.ok())
        return first.error() == kNoCurrentRecordError ? Result<QStringList>(addresses)
                                                      : Result<QStringList>::failure(first.error());
    while (!cursor.isEOF()) {
        const Result<QVariantList> slice = cursor.readOn(QStringLiteral("URL"), kSlice);
        if (!slice.ok())
            return Result<QStringList>::failure(slice.error());
        for (const QVariant& address : slice.value())
            addresses << address.toString();
    }
    cursor.Close();
    return addresses;
}

} // namespace

Result<QVariantMap> shownRules(const DataFolder& rules)
{
    Result<std::unique_ptr<SiteDatabase>> sites = SiteDatabase::open(rules.sitesDatabase());
    if (!sites.ok())
        return Result<QVariantMap>::failure(sites.error());
    QVariantMap shown;
    const std::pair<AddressList, QString> lists[] = {{AddressList::Black, QStringLiteral("black")},
                                                     {AddressList::White, QStringLiteral("white")},
                                                     {AddressList::Favourites, QStringLiteral("favourites")}};
    for (const auto& [list, key] : lists) {
        const Result<QStringList> addresses = addressesOf(*sites.value(), list);
        if (!addresses.ok())
            return Result<QVariantMap>::failure(addresses.error());
        shown.insert(key, addresses.value());
    }
    const SettingsRecord settings = readSettingsRecord(*sites.value());
    sites.value()->Close();
    // A level that cannot be read is shown as 0, which no control of the level holds.
    shown.insert(QStringLiteral("level"), int(settings.level.value_or(0)));
    shown.insert(QStringLiteral("popup_killing"), settings.popup);
    shown.insert(QStringLiteral("white_list_mode"), settings.whiteList);

    const Result<std::vector<ImportedCategory>> categories = readImportedCategories(rules.sitesDatabase());
    if (!categories.ok())
        return Result<QVariantMap>::failure(categories.error());
    QList<QVariantMap> inForce;
    for (const ImportedCategory& category : categories.value()) {
        // The parent's own sites are shown as such, not as a category.
        if (category.name == kOwnSitesCategory)
            continue;
        inForce << QVariantMap{{QStringLiteral("name"), category.name},
                               {QStringLiteral("entries"), QVariant::fromValue<qlonglong>(category.entries)}};
    }
    shown.insert(QStringLiteral("categories"), QVariant::fromValue(inForce));
    const Result<QStringList> ownSites = readOwnSites(rules.sitesDatabase());
    if (!ownSites.ok())
        return Result<QVariantMap>::failure(ownSites.error());
    shown.insert(QStringLiteral("domains"), ownSites.value());
    shown.insert(QStringLiteral("plan"), planLines(loadPlan(rules.planFile())));
    return shown;
}
