// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "store/category_index.h"
#include "store/sqlite_connection.h"

#include <memory>
#include <vector>

// The table `categorie` of the site database: the entries of the imported category lists, apart
// from the black list. Each row is one entry in its stored form (`URL`, see category_address.h),
// its category (`nom`) and whether it came from a `domains` list (`domaine`, 1) or a `urls` list.

extern const QString kCategoryTable;

struct ImportedCategory {
    QString name;
    qint64 entries = 0;
};

// The categories in the order of their names, each with its number of entries, read through a
// connection of its own.
Result<std::vector<ImportedCategory>> readImportedCategories(const QString& databasePath);

// Whether an entry of the table stops the page, asked of the table itself: a point lookup on its
// index for each entry that would.
Result<bool> tableNamesPage(const SqliteConnection& connection, const CategoryProbe& page);

// The index of the whole table, read through a connection of its own into arrays sized once;
// nothing when the table cannot be read or the index cannot be made.
std::shared_ptr<const CategoryIndex> buildCategoryIndex(const QString& databasePath);
