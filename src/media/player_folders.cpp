// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/player_folders.h"

namespace {

QString under(const QString& folder, const QString& name)
{
    return folder + QLatin1Char('/') + name;
}

} // namespace

QString musicFolder(const QString& dataFolder)
{
    return under(dataFolder, QStringLiteral("music"));
}

QString welcomeSound(const QString& dataFolder)
{
    return under(musicFolder(dataFolder), QStringLiteral("welcome.wav"));
}

QString categoryFolder(const QString& driveText, const QString& dataFolder, const QString& category)
{
    // Case counts: "c:" is a folder path like any other, not the data folder.
    if (driveText == kDataDrive)
        return under(musicFolder(dataFolder), category);
    return under(driveText, category);
}

QString recitationsFolder(const QString& driveText, const QString& dataFolder)
{
    if (driveText == kDataDrive)
        return under(musicFolder(dataFolder), QStringLiteral("Coran"));
    return driveText;
}

QString clipFolder(const QString& dataFolder)
{
    return under(dataFolder, QStringLiteral("clip"));
}

QString movieFolder(const QString& drive, const QString& dataFolder, bool videoCd)
{
    if (drive == kDataDrive)
        return clipFolder(dataFolder);
    return videoCd ? under(drive, QStringLiteral("mpegav")) : drive;
}
