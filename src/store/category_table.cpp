#include "store/category_table.h"

#include "store/sqlite_connection.h"

const QString kCategoryTable = QStringLiteral("categorie");

Result<std::vector<ImportedCategory>> readImportedCategories(const QString& databasePath)
{
    auto opened = SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
    if (!opened.ok())
        return Result<std::vector<ImportedCategory>>::failure(opened.error());
    Statement rows(*opened.value(),
                   QStringLiteral("SELECT nom, count(*) FROM categorie GROUP BY nom ORDER BY nom"));
    std::vector<ImportedCategory> categories;
    while (rows.step())
        categories.push_back({rows.column(0).toString(), rows.column(1).toLongLong()});
    if (rows.failed())
        return Result<std::vector<ImportedCategory>>::failure(rows.error());
    return categories;
}
