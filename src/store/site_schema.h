// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"

class SqliteConnection;

// The version of the site database's tables this program reads and writes (`PRAGMA user_version`).
extern const int kSiteSchemaVersion;

// Brings the file to kSiteSchemaVersion, from nothing or from any version before it, in one
// transaction: a file whose upgrade fails is left as it was. A newer file is left alone.
Status upgradeSiteSchema(SqliteConnection& connection);
