// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/rule_change.h"

#include "core/overloaded.h"
#include "session/address_list_editor.h"
#include "store/own_sites.h"

#include <array>
#include <utility>

namespace {

const std::array<std::pair<AddressList, QLatin1String>, 3> kTables{{
    {AddressList::Black, QLatin1String("liste")},
    {AddressList::White, QLatin1String("blanche")},
    {AddressList::Favourites, QLatin1String("Favoris")},
}};

struct SettingField {
    RuleSetting setting;
    QLatin1String field;
    int lowest;
    int highest;
};
// Each with the values its control can give.
const std::array<SettingField, 3> kSettings{{
    {RuleSetting::Level, QLatin1String("nvctr"), 1, 3},
    {RuleSetting::PopupKilling, QLatin1String("popup"), 0, 1},
    {RuleSetting::WhiteListMode, QLatin1String("blanche"), 0, 1},
}};

const SettingField& settingField(RuleSetting setting)
{
    for (const SettingField& known : kSettings) {
        if (known.setting == setting)
            return known;
    }
    return kSettings.front();
}

// The names the dictionary gives each kind of change.
const QLatin1String kAddAddress("add-address");
const QLatin1String kRemoveAddress("remove-address");
const QLatin1String kStoreSetting("setting");
const QLatin1String kWritePlan("plan");
const QLatin1String kWritePrograms("programs");
const QLatin1String kAddProgramTitle("program-title");
const QLatin1String kSetDailyLimit("daily-limit");
const QLatin1String kAddWholeSite("add-site");
const QLatin1String kRemoveWholeSite("remove-site");

Status aWholeSite(const QString& site)
{
    return wholeSiteOf(site) == site
               ? Status::success()
               : Status::failure(
                     QStringLiteral("\"%1\" is not a whole site, such as example.org.").arg(site));
}

const QString kKind = QStringLiteral("kind");
const QString kList = QStringLiteral("list");
const QString kSetting = QStringLiteral("setting");
const QString kText = QStringLiteral("text");
const QString kNumber = QStringLiteral("number");

Result<RuleSetting> settingNamed(const QString& field)
{
    for (const SettingField& known : kSettings) {
        if (known.field == field)
            return known.setting;
    }
    return Result<RuleSetting>::failure(QStringLiteral("There is no setting \"%1\".").arg(field));
}

// A whole number the dictionary holds under `key`; nothing when it holds none.
std::optional<int> wholeNumber(const QVariantMap& map, const QString& key)
{
    bool whole = false;
    const int number = map.value(key).toInt(&whole);
    return whole && map.value(key).metaType().id() != QMetaType::QString ? std::optional<int>(number)
                                                                         : std::nullopt;
}

} // namespace

QString tableOf(AddressList list)
{
    for (const auto& [known, name] : kTables) {
        if (known == list)
            return name;
    }
    return kTables.front().second;
}

Result<AddressList> listKeptIn(const QString& table)
{
    for (const auto& [list, name] : kTables) {
        if (name == table)
            return list;
    }
    return Result<AddressList>::failure(QStringLiteral("There is no list \"%1\".").arg(table));
}

QString fieldOf(RuleSetting setting)
{
    return settingField(setting).field;
}

Status checkRuleChange(const RuleChange& change)
{
    return std::visit(
        Overloaded{
            [](const rule_change::AddAddress& add) {
                return AddressListEditor::storedForm(add.address).isEmpty()
                           ? Status::failure(QStringLiteral("An empty address cannot be listed."))
                           : Status::success();
            },
            [](const rule_change::RemoveAddress& remove) {
                return remove.address.isEmpty() ? Status::failure(QStringLiteral("No address is named."))
                                                : Status::success();
            },
            [](const rule_change::StoreSetting& store) {
                const SettingField& known = settingField(store.setting);
                return store.value >= known.lowest && store.value <= known.highest
                           ? Status::success()
                           : Status::failure(QStringLiteral("The setting %1 cannot take the value %2.")
                                                 .arg(known.field)
                                                 .arg(store.value));
            },
            [](const rule_change::AddWholeSite& add) { return aWholeSite(add.site); },
            [](const rule_change::RemoveWholeSite& remove) { return aWholeSite(remove.site); },
            [](const rule_change::SetDailyLimit& limit) {
                return limit.minutes >= 0 && limit.minutes <= 1440
                           ? Status::success()
                           : Status::failure(
                                 QStringLiteral("A day has 0 to 1440 minutes, not %1.").arg(limit.minutes));
            },
            [](const auto&) { return Status::success(); },
        },
        change);
}

QVariantMap ruleChangeToMap(const RuleChange& change)
{
    return std::visit(Overloaded{
                          [](const rule_change::AddAddress& add) {
                              return QVariantMap{{kKind, QString(kAddAddress)},
                                                 {kList, tableOf(add.list)},
                                                 {kText, add.address}};
                          },
                          [](const rule_change::RemoveAddress& remove) {
                              return QVariantMap{{kKind, QString(kRemoveAddress)},
                                                 {kList, tableOf(remove.list)},
                                                 {kText, remove.address}};
                          },
                          [](const rule_change::StoreSetting& store) {
                              return QVariantMap{{kKind, QString(kStoreSetting)},
                                                 {kSetting, fieldOf(store.setting)},
                                                 {kNumber, store.value}};
                          },
                          [](const rule_change::WritePlan& plan) {
                              return QVariantMap{{kKind, QString(kWritePlan)}, {kText, plan.entries}};
                          },
                          [](const rule_change::WritePrograms& programs) {
                              return QVariantMap{{kKind, QString(kWritePrograms)}, {kText, programs.text}};
                          },
                          [](const rule_change::AddProgramTitle& title) {
                              return QVariantMap{{kKind, QString(kAddProgramTitle)}, {kText, title.title}};
                          },
                          [](const rule_change::SetDailyLimit& limit) {
                              return QVariantMap{{kKind, QString(kSetDailyLimit)}, {kNumber, limit.minutes}};
                          },
                          [](const rule_change::AddWholeSite& add) {
                              return QVariantMap{{kKind, QString(kAddWholeSite)}, {kText, add.site}};
                          },
                          [](const rule_change::RemoveWholeSite& remove) {
                              return QVariantMap{{kKind, QString(kRemoveWholeSite)}, {kText, remove.site}};
                          },
                      },
                      change);
}

Result<RuleChange> ruleChangeFromMap(const QVariantMap& map)
{
    using Made = Result<RuleChange>;
    const QString kind = map.value(kKind).toString();
    const QString text = map.value(kText).toString();
    const std::optional<int> number = wholeNumber(map, kNumber);
    const auto checked = [](RuleChange change) {
        const Status valid = checkRuleChange(change);
        return valid.ok() ? Made(std::move(change)) : Made::failure(valid.error());
    };
    if (kind == kAddAddress || kind == kRemoveAddress) {
        const Result<AddressList> list = listKeptIn(map.value(kList).toString());
        if (!list.ok())
            return Made::failure(list.error());
        if (kind == kAddAddress)
            return checked(rule_change::AddAddress{list.value(), text});
        return checked(rule_change::RemoveAddress{list.value(), text});
    }
    if (kind == kStoreSetting || kind == kSetDailyLimit) {
        if (!number)
            return Made::failure(QStringLiteral("The change \"%1\" takes a whole number, not \"%2\".")
                                     .arg(kind, map.value(kNumber).toString()));
        if (kind == kSetDailyLimit)
            return checked(rule_change::SetDailyLimit{*number});
        const Result<RuleSetting> setting = settingNamed(map.value(kSetting).toString());
        if (!setting.ok())
            return Made::failure(setting.error());
        return checked(rule_change::StoreSetting{setting.value(), *number});
    }
    if (kind == kWritePlan)
        return checked(rule_change::WritePlan{text});
    if (kind == kWritePrograms)
        return checked(rule_change::WritePrograms{text});
    if (kind == kAddProgramTitle)
        return checked(rule_change::AddProgramTitle{text});
    if (kind == kAddWholeSite)
        return checked(rule_change::AddWholeSite{text});
    if (kind == kRemoveWholeSite)
        return checked(rule_change::RemoveWholeSite{text});
    return Made::failure(QStringLiteral("There is no change \"%1\" of the rules.").arg(kind));
}
