// SPDX-License-Identifier: GPL-3.0-or-later
#include "ut1_list.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

QString ut1Archive()
{
    return QStringLiteral(TOLVANE_UT1_ARCHIVE);
}

Result<QStringList> readUt1Entries(const QString& archive)
{
    if (!QFile::exists(archive))
        return Result<QStringList>::failure(QStringLiteral("the UT1 archive is not at ") + archive);
    // Unpacked only for the time of the reading: the lists take some 13 MB.
    const QTemporaryDir unpacked;
    if (!unpacked.isValid() ||
        QProcess::execute(QStringLiteral("tar"),
                          {QStringLiteral("-xzf"), archive, QStringLiteral("-C"), unpacked.path()}) != 0)
        return Result<QStringList>::failure(QStringLiteral("cannot unpack ") + archive);

    QStringList entries;
    QDirIterator files(unpacked.path() + QStringLiteral("/blacklists"),
                       {QStringLiteral("domains"), QStringLiteral("urls")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.contains(QLatin1String("/liste_blanche/")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QString entry = QString::fromUtf8(file.readLine()).trimmed().toLower();
            if (!entry.isEmpty() && !entry.startsWith(QLatin1Char('#')))
                entries << entry;
        }
    }
    return entries;
}
