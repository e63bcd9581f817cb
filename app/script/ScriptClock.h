// The time a script runs in: virtual time that jumps wherever the script
// asks (the simulator), or the real clock of a window system, where each
// tick waits for its timer's deadline (a replay in the window).
#pragma once

#include "platform/Application.h"
#include "platform/Backend.h"

#include <cstdint>

namespace app {

class ScriptClock {
public:
    virtual ~ScriptClock() = default;

    // The window system the game runs on.
    virtual platform::Backend& GetBackend() = 0;

    // A `screen` line: the screen a run starts on, where the clock can choose it.
    virtual void SetScreen(platform::ScreenSize screen) = 0;

    // Whether ticks keep their timers' pace: a tick line then waits for its
    // timer's deadline; otherwise it is delivered at once.
    virtual bool Paced() const = 0;

    // Brings the clock to the time if it can; false while that time has not
    // come yet (a real clock cannot jump).
    virtual bool Reach(std::int64_t time) = 0;
};

} // namespace app
