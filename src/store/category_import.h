// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "store/category_lists.h"

#include <functional>

struct CategoryImportCount {
    // Entries stored, each once per category and kind of list.
    qint64 stored = 0;
    // Lines that name no site, left out.
    qint64 refused = 0;
    // Given up on request: the table is as it was.
    bool cancelled = false;
};

// Both writers below work on the site database at `databasePath` through a connection of their
// own, so that they can run on a thread of their own, and in one transaction, so that a cancel or
// a failure leaves the categories as they were. `goOn` hears how many entries are done every so
// often, and at the end; answering false cancels.
using GoOn = std::function<bool(qint64 done)>;

// Stores the named categories of `lists`, each in place of what the table held for it.
Result<CategoryImportCount> importCategories(const QString& databasePath, const CategoryLists& lists,
                                             const QStringList& names, const GoOn& goOn);

// Removes a category and its entries; the count is that of the entries removed.
Result<CategoryImportCount> removeCategory(const QString& databasePath, const QString& name,
                                           const GoOn& goOn);
