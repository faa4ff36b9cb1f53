// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/file_list.h"
#include "media/now_playing.h"
#include "media/selection.h"

#include <memory>

class MediaPlayer;

// What the MP3 player does, without its window: the files of a category (`File1`), the titles
// chosen from them (`List1`, `List2`), the title playing, and whether the recitations are
// chosen, which covers the banner and changes the heading of the selection.
class MusicPlayerModel {
public:
    MusicPlayerModel(std::unique_ptr<MediaPlayer> player, QString dataFolder);
    ~MusicPlayerModel();

    // Lists the data folder's music, sets the volume and plays the welcome sound.
    void open(int volumeSliderValue);
    void setVolume(int volumeSliderValue);

    // Lists a category's folder, or the recitations'; false when the folder could not be
    // listed, and the list keeps what it had.
    bool chooseCategory(const QString& driveText, const QString& category);
    bool chooseRecitations(const QString& driveText);
    bool recitationsChosen() const { return m_recitations; }
    // The heading of the selection, `Label1`.
    QString selectionHeading() const;
    // How many files are listed, as `Label3` says it.
    QString countText() const;

    void addAll();
    // The file at `fileIndex`; nothing when no file is there.
    void add(int fileIndex);
    void removeAt(int selectionIndex);
    void clear();

    const FileList& files() const { return m_files; }
    const Selection& selection() const { return m_selection; }
    NowPlaying& nowPlaying() { return m_nowPlaying; }
    MediaPlayer& player() { return *m_player; }

private:
    std::unique_ptr<MediaPlayer> m_player;
    QString m_dataFolder;
    FileList m_files;
    Selection m_selection;
    NowPlaying m_nowPlaying;
    bool m_recitations = false;
    bool m_categoryChosen = false;
};
