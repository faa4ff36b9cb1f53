#pragma once

#include "session/session_ground.h"

#include <functional>

class Clock;
class Dialogs;

// What the windows need of the world outside them; the real program and the tests each give
// their own.
struct SystemServices {
    // What the running system acts on; the windows reach the browser and the data folder too.
    SessionGround ground;
    Dialogs& dialogs;
    Clock& clock;
    // Ends the process with this exit status, without waiting for any window.
    std::function<void(int)> endProcess;
};
