// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>
#include <QVariantMap>

#include <variant>

// The address lists a parent edits, each kept in a table of the site database.
enum class AddressList { Black, White, Favourites };
// The settings a parent switches in Sentrel's window, each a field of the settings record.
enum class RuleSetting { Level, PopupKilling, WhiteListMode };

// `liste`, `blanche` or `Favoris`.
QString tableOf(AddressList list);
// The list `table` keeps, or why it keeps none.
Result<AddressList> listKeptIn(const QString& table);
// `nvctr`, `popup` or `blanche`.
QString fieldOf(RuleSetting setting);

// The changes a parent makes to an account's rules, whoever writes them: Sentrel itself in an
// account of its own, the system service for an account it manages, a central server for a group.
namespace rule_change {
struct AddAddress {
    AddressList list = AddressList::Black;
    QString address;
};
struct RemoveAddress {
    AddressList list = AddressList::Black;
    // As the list keeps it.
    QString address;
};
struct StoreSetting {
    RuleSetting setting = RuleSetting::Level;
    int value = 0;
};
// The plan's and the programs' entries, as their editors give them to be written.
struct WritePlan {
    QString entries;
};
struct WritePrograms {
    QString text;
};
struct AddProgramTitle {
    QString title;
};
// A whole site with every host below it, as store/own_sites.h keeps it: in its stored form.
struct AddWholeSite {
    QString site;
};
struct RemoveWholeSite {
    QString site;
};
// The minutes a day the account may be used, every day.
struct SetDailyLimit {
    int minutes = 0;
};
} // namespace rule_change

using RuleChange =
    std::variant<rule_change::AddAddress, rule_change::RemoveAddress, rule_change::StoreSetting,
                 rule_change::WritePlan, rule_change::WritePrograms, rule_change::AddProgramTitle,
                 rule_change::SetDailyLimit, rule_change::AddWholeSite, rule_change::RemoveWholeSite>;

// Whether the change is one Sentrel's windows can give: a setting within its control's values
// (the level 1 to 3, a switch 0 or 1), a day of 0 to 1440 minutes, an address that is not empty,
// a whole site in its stored form;
// why not otherwise, in words a parent understands.
Status checkRuleChange(const RuleChange& change);

// The change as the bus carries it, a dictionary with its kind, and back: what the other side
// sent is taken only when it is a change the windows can give.
QVariantMap ruleChangeToMap(const RuleChange& change);
Result<RuleChange> ruleChangeFromMap(const QVariantMap& map);
