// SPDX-License-Identifier: GPL-3.0-or-later
#include "placed_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PlacedFile::PlacedFile(QString path, const QByteArray& bytes)
    : m_path(std::move(path))
{
    if (QFile::exists(m_path))
        return;
    QDir().mkpath(QFileInfo(m_path).path());
    QFile file(m_path);
    m_placed = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

PlacedFile::~PlacedFile()
{
    if (m_placed)
        QFile::remove(m_path);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
