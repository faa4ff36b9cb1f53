// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "session/session_ground.h"

#include <functional>
#include <memory>

class Clock;
class Dialogs;
class MediaPlayer;
class QObject;

// Makes a player for a player window; a movie player shows its picture in `pictureOutput` (a
// QVideoWidget), a sound player is given none.
using MediaPlayerMaker = std::function<std::unique_ptr<MediaPlayer>(QObject* pictureOutput)>;

// What the windows need of the world outside them; the real program and the tests each give
// their own.
struct SystemServices {
    // What the running system acts on; the windows reach the browser and the data folder too.
    SessionGround ground;
    Dialogs& dialogs;
    Clock& clock;
    // Ends the process with this exit status, without waiting for any window.
    std::function<void(int)> endProcess;
    MediaPlayerMaker makeMediaPlayer;
};
