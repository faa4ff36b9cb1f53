// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/kept_index.h"
#include "store/url_index.h"

#include <QString>

// The index of one address table, kept in step with the file.
class KeptUrlIndex : public KeptIndex<UrlIndex> {
public:
    KeptUrlIndex(const QString& databasePath, const QString& table);

private:
    static std::shared_ptr<const UrlIndex> build(const QString& databasePath, const QString& table);
};
