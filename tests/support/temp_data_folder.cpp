// SPDX-License-Identifier: GPL-3.0-or-later
#include "temp_data_folder.h"

#include "file_bytes.h"

#include <QFile>

#include <stdexcept>

TempDataFolder::TempDataFolder()
    : m_folder(m_root.path() + QStringLiteral("/vardel"), QStringLiteral(TOLVANE_SOURCE_DATA_DIR))
{
    const Status made = provisionDataFolder(m_folder, QStringLiteral(TOLVANE_SOURCE_DATA_DIR));
    if (!made.ok())
        throw std::runtime_error(made.error().toStdString());
}

std::unique_ptr<SiteDatabase> TempDataFolder::openSites() const
{
    Result<std::unique_ptr<SiteDatabase>> sites = SiteDatabase::open(m_folder.sitesDatabase());
    if (!sites.ok())
        throw std::runtime_error(sites.error().toStdString());
    return std::move(sites.value());
}

void TempDataFolder::executeSql(const QString& sql) const
{
    auto connection = SqliteConnection::open(m_folder.sitesDatabase(), SqliteConnection::Mode::OpenExisting);
    if (!connection.ok())
        throw std::runtime_error(connection.error().toStdString());
    if (const Status done = connection.value()->execute(sql); !done.ok())
        throw std::runtime_error(done.error().toStdString());
}

void TempDataFolder::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(m_folder.path() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write a fixture file");
}

QByteArray TempDataFolder::readFile(const QString& name) const
{
    return fileBytes(m_folder.path() + QLatin1Char('/') + name);
}
