// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/autostart_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

struct AutostartTexts {
    Q_DECLARE_TR_FUNCTIONS(AutostartTexts)
};

// The desktop starts the console from the menu's own program, in the notification area only.
const char kEntry[] = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=Sentrel for parents\n"
                      "Comment=Tells of a child's request for more time\n"
                      "TryExec=sentrel-console\n"
                      "Exec=sentrel-console --in-tray\n"
                      "Icon=tolvane\n"
                      "Terminal=false\n"
                      "NoDisplay=true\n";

} // namespace

AutostartEntry::AutostartEntry(QString folder)
    : m_folder(std::move(folder))
{
}

QString AutostartEntry::parentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString AutostartEntry::path() const
{
    return m_folder + QStringLiteral("/sentrel-console.desktop");
}

bool AutostartEntry::exists() const
{
    return QFile::exists(path());
}

Status AutostartEntry::write() const
{
    if (!QDir().mkpath(m_folder))
        return Status::failure(AutostartTexts::tr("The folder %1 cannot be made.").arg(m_folder));
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write(kEntry, qint64(sizeof kEntry - 1)) < 0 ||
        !file.commit())
        return Status::failure(
            AutostartTexts::tr("%1 cannot be written: %2").arg(path(), file.errorString()));
    return Status::success();
}

Status AutostartEntry::remove() const
{
    QFile file(path());
    if (file.exists() && !file.remove())
        return Status::failure(
            AutostartTexts::tr("%1 cannot be removed: %2").arg(path(), file.errorString()));
    return Status::success();
}
