// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "central/central_connection.h"
#include "core/result.h"

// The central database's tables, roles and row-level security, written as numbered migrations
// (central/migrations/NNNN_*.sql) and applied here alone.

// The number of the last migration this program knows.
int latestCentralSchema();

// Applies the migrations the database lacks, in order, all in one transaction, and gives the
// number of the last one applied. Two machines running it at once take turns; a database newer
// than this program is refused, untouched.
Result<int> upgradeCentralSchema(const CentralConnection& connection);
