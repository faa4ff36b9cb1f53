// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/category_table.h"

#include <exception>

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

Result<bool> tableNamesPage(const SqliteConnection& connection, const CategoryProbe& page)
{
    Statement any(
        connection,
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM categorie WHERE URL = ?1 AND (domaine <> 0) = ?2)"));
    QString failure;
    const bool named = page.anyEntry([&](CategoryEntryKind kind, std::string_view key) {
        any.reset();
        any.bindUtf8(1, key);
        any.bind(2, kind == CategoryEntryKind::Domain ? 1 : 0);
        if (!any.step()) {
            failure = any.error();
            return true;
        }
        return any.column(0).toBool();
    });
    if (!failure.isEmpty())
        return Result<bool>::failure(failure);
    return named;
}

std::shared_ptr<const CategoryIndex> buildCategoryIndex(const QString& databasePath)
{
    try {
        auto opened = SqliteConnection::open(databasePath, SqliteConnection::Mode::OpenExisting);
        if (!opened.ok())
            return nullptr;
        SqliteConnection& connection = *opened.value();
        // One read transaction, so that the rows are those that were counted.
        if (!connection.execute(QStringLiteral("BEGIN")).ok())
            return nullptr;
        const QString distinct = QStringLiteral("SELECT DISTINCT URL, domaine FROM categorie");
        Statement size(connection,
                       QStringLiteral("SELECT count(*), ifnull(sum(length(CAST(URL AS BLOB))), 0) FROM (%1)")
                           .arg(distinct));
        if (!size.step())
            return nullptr;
        auto index = std::make_shared<CategoryIndex>(static_cast<std::size_t>(size.column(0).toLongLong()),
                                                     static_cast<std::size_t>(size.column(1).toLongLong()));
        Statement rows(connection, distinct);
        while (rows.step()) {
            const QByteArrayView key = rows.utf8(0);
            const auto kind =
                rows.column(1).toInt() != 0 ? CategoryEntryKind::Domain : CategoryEntryKind::Url;
            if (!index->add(kind, std::string_view(key.data(), static_cast<std::size_t>(key.size()))))
                return nullptr;
        }
        if (rows.failed())
            return nullptr;
        return index;
    } catch (const std::exception&) {
        // Too little memory: the table itself still answers.
        return nullptr;
    }
}
