// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/media_player.h"

#include <QStringList>

#include <vector>

// A player that plays nothing: it records what it is told, and the test sets what it reports.
// Setting a file puts it in the playing state, as a real player that starts at once.
class FakeMediaPlayer : public MediaPlayer {
public:
    void setFileName(const QString& path) override
    {
        files.append(path);
        state = kPlaying;
        position = 0;
    }
    double duration() const override { return length; }
    double currentPosition() const override { return position; }
    int playState() const override { return state; }
    void setVolume(int hundredthsOfDecibel) override { volumes.push_back(hundredthsOfDecibel); }

    // The open file's length becomes known, as a real player learns it a moment after opening.
    void learnDuration(double seconds)
    {
        length = seconds;
        durationChanged();
    }
    // The open file played to its end.
    void finish() { state = kStopped; }

    QStringList files;
    std::vector<int> volumes;
    double length = 0;
    double position = 0;
    int state = kStopped;
};
