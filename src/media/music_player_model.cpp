// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/music_player_model.h"

#include "media/media_player.h"
#include "media/player_folders.h"

MusicPlayerModel::MusicPlayerModel(std::unique_ptr<MediaPlayer> player, QString dataFolder)
    : m_player(std::move(player))
    , m_dataFolder(std::move(dataFolder))
    , m_nowPlaying(*m_player, m_selection)
{
}

MusicPlayerModel::~MusicPlayerModel() = default;

void MusicPlayerModel::open(int volumeSliderValue)
{
    m_files.setPatterns(kMusicPatterns);
    m_files.setFolder(musicFolder(m_dataFolder));
    setVolume(volumeSliderValue);
    m_player->setFileName(welcomeSound(m_dataFolder));
}

void MusicPlayerModel::setVolume(int volumeSliderValue)
{
    m_player->setVolume(volumeForSlider(volumeSliderValue));
}

bool MusicPlayerModel::chooseCategory(const QString& driveText, const QString& category)
{
    const bool listed = m_files.setFolder(categoryFolder(driveText, m_dataFolder, category));
    m_files.setPatterns(kMusicPatterns);
    // The banner and the heading follow the button even when its folder is missing.
    m_recitations = false;
    m_categoryChosen = true;
    return listed;
}

bool MusicPlayerModel::chooseRecitations(const QString& driveText)
{
    const bool listed = m_files.setFolder(recitationsFolder(driveText, m_dataFolder));
    m_files.setPatterns(kMusicPatterns);
    m_recitations = true;
    m_categoryChosen = true;
    return listed;
}

QString MusicPlayerModel::selectionHeading() const
{
    if (!m_categoryChosen)
        return QStringLiteral("List selected songs...");
    return m_recitations ? QStringLiteral("Liste des Sourets choisies...")
                         : QStringLiteral("Liste des chansons choisies...");
}

QString MusicPlayerModel::countText() const
{
    return QString::number(m_files.count()) + QStringLiteral(" Titres");
}

void MusicPlayerModel::addAll()
{
    m_selection.addAll(m_files);
}

void MusicPlayerModel::add(int fileIndex)
{
    if (fileIndex < 0 || fileIndex >= m_files.count())
        return;
    m_selection.add(m_files.title(fileIndex), m_files.folder());
}

void MusicPlayerModel::removeAt(int selectionIndex)
{
    m_selection.removeAt(selectionIndex);
}

void MusicPlayerModel::clear()
{
    m_selection.clear();
}
