// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/result.h"
#include "store/data_folder.h"

#include <QString>

// The service writes an account's site database in a folder of its own, and gives the account a
// copy to read, sites.db beside its other rules, replaced whole after each change. An account
// holding its copy open, in a read transaction or under a lock of its own, so never delays or
// fails a parent's change; the agent opens each new copy as it comes.

// The folder, root's alone, where the service keeps what is its own of the account whose folder is
// `accountFolder`: the working database, and the usage kept for the parents.
QString serviceOwnFolder(const QString& accountFolder);
// The database the service writes for the account whose folder is `accountFolder`.
QString workingSitesDatabase(const QString& accountFolder);
// That account's rules as the service writes them: its folder, with the working database.
DataFolder rulesTheServiceWrites(const QString& accountFolder);
// Makes the folder of the working database, root's alone, and the database from the account's
// copy when there is none yet (a folder made by an older service).
Status prepareWorkingSites(const QString& accountFolder);
// Replaces the account's copy with a copy of the working database, whole or not at all.
Status publishSites(const QString& accountFolder);
