// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "store/data_folder.h"

#include <QString>
#include <QVariant>

// The parent's changes to a managed account's rules, written by the service into its copy of
// them, once the parent's code is accepted. Each takes only what the windows can give: one of the
// three address tables, one of the three settings; anything else is refused, saying why.

// The address as `table` keeps it, or why it cannot go there.
Result<QString> addressToList(const QString& table, const QString& address);
// The value the setting takes, or why it cannot.
Result<int> ruleSettingValue(const QString& field, const QVariant& value);

Status addListedAddress(const DataFolder& rules, const QString& table, const QString& address);
Status removeListedAddress(const DataFolder& rules, const QString& table, const QString& address);
Status storeRuleSetting(const DataFolder& rules, const QString& field, const QVariant& value);
