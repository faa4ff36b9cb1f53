// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_identity.h"

#include <QFile>

#include <sys/stat.h>

std::optional<FileIdentity> identityOf(const QString& path)
{
    struct stat file {};
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return std::nullopt;
    return FileIdentity{quint64(file.st_dev), quint64(file.st_ino)};
}
