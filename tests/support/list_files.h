// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <initializer_list>
#include <stdexcept>
#include <utility>

// Category lists laid out as the published ones are: each file given by its path below `root`
// ("gambling/domains") and its text.
inline void writeListFiles(const QString& root,
                           std::initializer_list<std::pair<const char*, QByteArray>> files)
{
    for (const auto& [name, text] : files) {
        const QString path = root + QLatin1Char('/') + QString::fromUtf8(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            throw std::runtime_error("cannot write a list file");
    }
}
