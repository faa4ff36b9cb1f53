// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/now_playing.h"

#include "media/duration_text.h"
#include "media/media_player.h"
#include "media/play_list.h"

namespace {

int trimmedLength(const QString& text)
{
    return static_cast<int>(text.trimmed().size());
}

} // namespace

NowPlaying::NowPlaying(MediaPlayer& player, const PlayList& titles)
    : m_player(player)
    , m_titles(titles)
{
}

void NowPlaying::play(int index)
{
    if (index < 0 || index >= m_titles.count())
        return;
    m_current = index;
    m_text = m_titles.title(index);
    m_title = m_text;
    m_titleLength = trimmedLength(m_text);
    m_onTitle = true;
    openFile(index);
}

bool NowPlaying::moveOn()
{
    if (m_player.playState() != MediaPlayer::kStopped)
        return false;
    if (m_current >= m_titles.count())
        return false;
    ++m_current;
    m_text = m_titles.title(m_current);
    m_titleLength = trimmedLength(m_text);
    // Selecting the next title plays it as a click would; past the end there is nothing to
    // select, and the name typed so far stays the old one, cut to nothing by the new length.
    if (m_current < m_titles.count())
        play(m_current);
    else
        m_onTitle = false;
    // The file is given a second time and starts again from its beginning; past the end, the
    // path names no file and nothing plays.
    openFile(m_current);
    return true;
}

std::optional<QString> NowPlaying::tick()
{
    if (m_cursor > m_titleLength) {
        m_cursor = 0;
    } else {
        m_text = m_title.left(m_cursor);
        ++m_cursor;
    }
    if (m_player.playState() != MediaPlayer::kPlaying)
        return std::nullopt;
    return durationText(m_player.currentPosition());
}

QString NowPlaying::lengthText() const
{
    return durationText(m_player.duration());
}

void NowPlaying::openFile(int index)
{
    m_player.setFileName(m_titles.folder(index) + QLatin1Char('/') + m_text);
}
