#include "ut1_list.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

Ut1List readUt1List(const QString& archive)
{
    Ut1List list;
    QTemporaryDir unpacked;
    if (!QFile::exists(archive)) {
        list.problem = QStringLiteral("the UT1 archive is not at ") + archive;
        return list;
    }
    if (QProcess::execute(QStringLiteral("tar"),
                          {QStringLiteral("-xzf"), archive, QStringLiteral("-C"), unpacked.path()}) != 0) {
        list.problem = QStringLiteral("cannot unpack ") + archive;
        return list;
    }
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
                list.entries << entry;
        }
    }
    return list;
}
