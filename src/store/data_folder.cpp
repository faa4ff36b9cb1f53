// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/data_folder.h"

#include "store/site_database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

Status copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(entry.filePath());
        if (entry.isDir()) {
            if (!QDir().mkpath(target))
                return Status::failure(QStringLiteral("Cannot create the folder %1.").arg(target));
        } else if (entry.fileName() != QLatin1String(".keep")) {
            QFile source(entry.filePath());
            if (!source.copy(target))
                return Status::failure(QStringLiteral("Cannot copy %1 to %2: %3")
                                           .arg(entry.filePath(), target, source.errorString()));
            // Delivered files may be read-only in an installation; the parent's copies must not be.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
        }
    }
    return Status::success();
}

} // namespace

QString DataFolder::defaultPath()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/vardel");
}

QString DataFolder::manualFolder() const
{
    return ownElseDelivered(QStringLiteral("aide"), [](const QString& folder) {
        return QFileInfo(folder + QStringLiteral("/index.html")).isFile();
    });
}

QString DataFolder::pagesOutsideTheWebFile() const
{
    return ownElseDelivered(QStringLiteral("pages-outside-the-web.txt"),
                            [](const QString& file) { return QFileInfo::exists(file); });
}

QString DataFolder::ownElseDelivered(const QString& name, bool (*holds)(const QString& path)) const
{
    const QString own = file(name);
    const QString delivered = m_deliveredContent + QLatin1Char('/') + name;
    if (holds(own) || m_deliveredContent.isEmpty() || !holds(delivered))
        return own;
    return delivered;
}

QString findDeliveredContent(const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate + QStringLiteral("/interdit.htm")))
            return QDir(candidate).absolutePath();
    }
    return {};
}

Status provisionDataFolder(const DataFolder& folder, const QString& deliveredContent)
{
    const QFileInfo target(folder.path());
    if (target.exists())
        return Status::success();
    if (deliveredContent.isEmpty())
        return Status::failure(
            QStringLiteral("The files to put in %1 were not found with the program.").arg(folder.path()));
    if (!QDir().mkpath(target.absolutePath()))
        return Status::failure(QStringLiteral("Cannot create the folder %1.").arg(target.absolutePath()));

    // Built beside its final place and renamed at the end, so an interrupted first start leaves
    // no half-made folder that a later start would take as complete.
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.vardel-XXXXXX"));
    if (!staging.isValid())
        return Status::failure(QStringLiteral("Cannot create a folder in %1: %2")
                                   .arg(target.absolutePath(), staging.errorString()));
    if (Status copied = copyTree(deliveredContent, staging.path()); !copied.ok())
        return copied;
    const DataFolder staged(staging.path());
    if (Status created = SiteDatabase::create(staged.sitesDatabase()); !created.ok())
        return Status::failure(QStringLiteral("Cannot create the site database: %1").arg(created.error()));
    if (!QDir().rename(staging.path(), folder.path()))
        return Status::failure(QStringLiteral("Cannot create the folder %1.").arg(folder.path()));
    staging.setAutoRemove(false);
    return Status::success();
}

Status makeOwnFilesFolder(const DataFolder& folder)
{
    if (!QDir().mkpath(folder.ownFiles()))
        return Status::failure(QStringLiteral("Cannot create the folder %1.").arg(folder.ownFiles()));
    return Status::success();
}
