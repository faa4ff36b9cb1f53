// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/settings_store.h"

#include "store/table_cursor.h"

Status storeSettingOn(TableCursor& settingsRecord, const QString& field, const QVariant& value)
{
    Status stored = settingsRecord.Edit();
    if (stored.ok())
        stored = settingsRecord.setField(field, value);
    if (stored.ok())
        stored = settingsRecord.Update();
    return stored;
}
