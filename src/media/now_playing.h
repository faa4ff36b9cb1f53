// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class MediaPlayer;
class PlayList;

// What both players know of the title being played (`courant`, `titre`, `longueur`, `curseur`,
// and the text of `Text1`) and the three things that move it: a click on a title, the move to
// the next one when a title ends (`Timer1`) and the typing of its name (`Timer2`).
class NowPlaying {
public:
    // Neither is owned; both outlive this.
    NowPlaying(MediaPlayer& player, const PlayList& titles);

    // A click on the title at `index`, or its selection by program: it becomes the current one,
    // its name is typed out afresh and its file starts. An index outside the list does nothing.
    void play(int index);

    // Once the player has stopped, moves on to the title after the current one. The selection is
    // then to follow current(): onTitle() tells whether there is a title there. Past the last
    // one the player is given a path that names no file, and the moves stop until a click. A
    // title that has not been clicked counts as index 0, so the first move goes to index 1.
    // False when nothing moved.
    bool moveOn();

    // One step of the typing effect. Then, while a title plays, the time played so far as the
    // light blinks; nothing otherwise.
    std::optional<QString> tick();

    // The text `Text1` shows.
    const QString& text() const { return m_text; }
    int current() const { return m_current; }
    const QString& title() const { return m_title; }
    int titleLength() const { return m_titleLength; }
    int cursor() const { return m_cursor; }
    // Whether the player holds a title clicked or moved onto, rather than the opening sound or
    // the empty path past the end: only a title's length is shown.
    bool onTitle() const { return m_onTitle; }
    // The open file's length, in the duration text.
    QString lengthText() const;

private:
    void openFile(int index);

    MediaPlayer& m_player;
    const PlayList& m_titles;
    int m_current = 0;
    QString m_text;
    QString m_title;
    int m_titleLength = 0;
    int m_cursor = 0;
    bool m_onTitle = false;
};
