// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>
#include <QVariant>

class SiteDatabase;
class TableCursor;

// Stores one filter setting in the settings record at once. A record that cannot be opened or
// stored keeps its old value; the caller carries on with the new one until the next start.
bool storeSetting(SiteDatabase* sites, const QString& field, const QVariant& value);
// The same, on a cursor over the settings record `parametre` that the caller opened.
Status storeSettingOn(TableCursor& settingsRecord, const QString& field, const QVariant& value);
