#pragma once

#include "core/result.h"

#include <QString>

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
