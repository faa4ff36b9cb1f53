// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

#include <QString>
#include <QVariant>

class TableCursor;

// Stores one filter setting at once, on a cursor over the settings record `parametre` that the
// caller opened. A record that cannot be stored keeps its old value.
Status storeSettingOn(TableCursor& settingsRecord, const QString& field, const QVariant& value);
