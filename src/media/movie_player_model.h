// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/file_list.h"
#include "media/now_playing.h"

#include <memory>

class MediaPlayer;

// What the movie player does, without its window: the files of the folder chosen (`File1`),
// which are the play list itself, and the film playing.
class MoviePlayerModel {
public:
    MoviePlayerModel(std::unique_ptr<MediaPlayer> player, QString dataFolder);
    ~MoviePlayerModel();

    // Lists the data folder's clips and sets the volume; nothing plays.
    void open(int volumeSliderValue);
    void setVolume(int volumeSliderValue);

    // Lists the folder of a drive chosen in the list; false when it could not be listed, and the
    // list keeps what it had. The title playing and its index stay as they are.
    bool chooseDrive(const QString& drive, bool videoCd);

    const FileList& files() const { return m_files; }
    NowPlaying& nowPlaying() { return m_nowPlaying; }
    MediaPlayer& player() { return *m_player; }

private:
    std::unique_ptr<MediaPlayer> m_player;
    QString m_dataFolder;
    FileList m_files;
    NowPlaying m_nowPlaying;
};
