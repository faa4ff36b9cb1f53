#pragma once

#include "core/result.h"

#include <QStringList>

#include <functional>

struct ImportCount {
    qint64 added = 0;
    qint64 duplicates = 0;
    // Given up on request: nothing was added.
    bool cancelled = false;
};

// Adds the entries to an address table of the site database at `databasePath`, through a
// connection of its own so that it can run on a thread of its own: trimmed and in lower case as
// every path into the lists stores them, an entry already there counted and skipped, and all in
// one transaction, so that a cancel or a failure leaves the table as it was. `goOn` hears how many
// entries are done every so often, and at the end; answering false cancels the import.
Result<ImportCount> importUrls(const QString& databasePath, const QString& table, const QStringList& entries,
                               const std::function<bool(qint64 done)>& goOn);
