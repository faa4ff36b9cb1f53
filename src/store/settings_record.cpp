// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/settings_record.h"

#include "store/site_database.h"

#include <cmath>
#include <limits>

namespace {

std::optional<qint64> wholeNumber(const Result<QVariant>& field)
{
    if (!field.ok() || field.value().isNull())
        return std::nullopt;
    bool converted = false;
    const double number = field.value().toDouble(&converted);
    // Casting a number no qint64 holds is undefined, so the range comes first; NaN fails it too.
    constexpr double kBound = 9223372036854775808.0; // 2^63
    if (!converted || !(number >= -kBound && number < kBound) || number != std::trunc(number))
        return std::nullopt;
    return static_cast<qint64>(number);
}

} // namespace

SettingsRecord readSettingsRecord(SiteDatabase& sites)
{
    SettingsRecord record;
    Result<std::unique_ptr<TableCursor>> gSettings = sites.OpenRecordset(QStringLiteral("parametre"));
    if (!gSettings.ok())
        return record;
    TableCursor& cursor = *gSettings.value();
    if (!cursor.MoveFirst().ok())
        return record;
    if (const auto level = wholeNumber(cursor.field(QStringLiteral("nvctr")));
        level && *level >= std::numeric_limits<qint16>::min() && *level <= std::numeric_limits<qint16>::max())
        record.level = static_cast<qint16>(*level);
    if (const auto popup = wholeNumber(cursor.field(QStringLiteral("popup"))))
        record.popup = *popup != 0;
    if (const auto whiteList = wholeNumber(cursor.field(QStringLiteral("blanche"))))
        record.whiteList = *whiteList != 0;
    cursor.Close();
    return record;
}
