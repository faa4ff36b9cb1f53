// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

// Where the players look for their files. The drive text "C:", exactly, names the data folder;
// any other text is taken as a folder path, so a parent can type or choose "/media/usb".

inline const QString kDataDrive = QStringLiteral("C:");

// A music category of the MP3 player: its button's caption and its folder's name.
struct MusicCategory {
    const char* caption;
    const char* folder;
};

// In the order of the buttons, left to right.
inline constexpr std::array<MusicCategory, 5> kMusicCategories{{
    {"Arabic", "arabic"},
    {"Rharbi", "rharbi"},
    {"Rai", "rai"},
    {"Chaabi", "chaabi"},
    {"Hindi", "hindi"},
}};

inline const QString kMusicPatterns = QStringLiteral("*.mp3");
// The films of old, and the formats of today's clips besides.
inline const QString kMoviePatterns =
    QStringLiteral("*.mpg;*.avi;*.wmf;*.mpeg;*.dat;*.wma;*.wmv;*.mp4;*.webm;*.mkv");

// The folder the MP3 player opens on, which also holds the welcome sound.
QString musicFolder(const QString& dataFolder);
QString welcomeSound(const QString& dataFolder);
// A category's folder: under the data folder's music for "C:", else under the drive text.
QString categoryFolder(const QString& driveText, const QString& dataFolder, const QString& category);
// The recitations: their own folder for "C:", else the drive text itself, with no sub-folder.
QString recitationsFolder(const QString& driveText, const QString& dataFolder);

// The folder the movie player opens on, and the one "C:" chooses.
QString clipFolder(const QString& dataFolder);
// For another drive, its video CD folder when `videoCd` is ticked, else the drive itself.
QString movieFolder(const QString& drive, const QString& dataFolder, bool videoCd);

// The volume slider runs from 1 to 2501; its top is full volume.
inline constexpr int kVolumeSliderTop = 2501;
inline constexpr int volumeForSlider(int sliderValue)
{
    return sliderValue - kVolumeSliderTop;
}
