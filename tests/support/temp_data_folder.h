// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/data_folder.h"
#include "store/site_database.h"

#include <QTemporaryDir>

#include <memory>

// A data folder of the test's own, made the way a first start makes one, and removed afterwards.
class TempDataFolder {
public:
    TempDataFolder();

    const DataFolder& folder() const { return m_folder; }
    std::unique_ptr<SiteDatabase> openSites() const;
    // Runs SQL straight on the site database, for fixtures the program itself never writes.
    void executeSql(const QString& sql) const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

private:
    QTemporaryDir m_root;
    DataFolder m_folder;
};
