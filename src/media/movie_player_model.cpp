// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/movie_player_model.h"

#include "media/media_player.h"
#include "media/player_folders.h"

MoviePlayerModel::MoviePlayerModel(std::unique_ptr<MediaPlayer> player, QString dataFolder)
    : m_player(std::move(player))
    , m_dataFolder(std::move(dataFolder))
    , m_nowPlaying(*m_player, m_files)
{
}

MoviePlayerModel::~MoviePlayerModel() = default;

void MoviePlayerModel::open(int volumeSliderValue)
{
    m_files.setPatterns(kMoviePatterns);
    m_files.setFolder(clipFolder(m_dataFolder));
    setVolume(volumeSliderValue);
}

void MoviePlayerModel::setVolume(int volumeSliderValue)
{
    m_player->setVolume(volumeForSlider(volumeSliderValue));
}

bool MoviePlayerModel::chooseDrive(const QString& drive, bool videoCd)
{
    return m_files.setFolder(movieFolder(drive, m_dataFolder, videoCd));
}
