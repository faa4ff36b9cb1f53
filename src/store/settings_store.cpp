// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/settings_store.h"

#include "store/site_database.h"

bool storeSetting(SiteDatabase* sites, const QString& field, const QVariant& value)
{
    if (sites == nullptr)
        return false;
    Result<std::unique_ptr<TableCursor>> gSettings = sites->OpenRecordset(QStringLiteral("parametre"));
    if (!gSettings.ok())
        return false;
    TableCursor& cursor = *gSettings.value();
    const bool stored = storeSettingOn(cursor, field, value).ok();
    cursor.Close();
    return stored;
}

Status storeSettingOn(TableCursor& settingsRecord, const QString& field, const QVariant& value)
{
    Status stored = settingsRecord.Edit();
    if (stored.ok())
        stored = settingsRecord.setField(field, value);
    if (stored.ok())
        stored = settingsRecord.Update();
    return stored;
}
