// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

// The sound and picture player of the two player windows: the five operations they rely on.
// Opening is asynchronous on every real player, so the length of a file may be known only a
// moment after it started; the listener set here hears of it then.
class MediaPlayer {
public:
    // What playState() answers; any other value (paused, opening, no file open) is neither.
    static constexpr int kStopped = 0;
    static constexpr int kPlaying = 2;

    virtual ~MediaPlayer() = default;

    // Opens the file (a full path) and starts playing it at once.
    virtual void setFileName(const QString& path) = 0;
    // Length of the open file and the time already played, in seconds.
    virtual double duration() const = 0;
    virtual double currentPosition() const = 0;
    virtual int playState() const = 0;
    // In hundredths of a decibel: 0 is full volume, negative values attenuate.
    virtual void setVolume(int hundredthsOfDecibel) = 0;

    // Called whenever duration() changes, as the open file's length becomes known.
    void onDurationChanged(std::function<void()> listener) { m_durationChanged = std::move(listener); }

protected:
    void durationChanged() const
    {
        if (m_durationChanged)
            m_durationChanged();
    }

private:
    std::function<void()> m_durationChanged;
};
