// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "store/data_folder.h"

#include <QVariantMap>

// What the parents' console shows of a managed account's rules, read from the folder the service
// writes them to, as Admin1.Rules carries it: the three address lists as they are kept, the
// categories in force with their entries, the three settings and the weekly plan.
Result<QVariantMap> shownRules(const DataFolder& rules);
