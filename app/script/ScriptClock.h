// The time a script runs in: virtual time that jumps wherever the script
// asks (the simulator), or the real clock of a window system, where each
// tick waits for its timer's deadline (a replay in the window).
#pragma once

#include "platform/Application.h"
#include "platform/Backend.h"
#include "platform/Timer.h"

#include <cstdint>

namespace app {

// Whether a tick line waits for its timer's deadline: held-back `early`
// ticks arrived while the start-up let waiting messages run, at once.
enum class TickWait { ForDeadline, AtOnce };

class ScriptClock {
public:
    virtual ~ScriptClock() = default;

    // The window system the game runs on.
    virtual platform::Backend& GetBackend() = 0;

    // The game that started: a clock that keeps real time counts it in the
    // game's milliseconds, which the player may pause or speed up.
    virtual void FollowGame(const platform::Application& /*app*/) {}

    // The time a `run` line counts from: the backend's clock, or the game's
    // where the clock keeps real time.
    virtual std::int64_t Now() { return GetBackend().NowMs(); }

    // A `screen` line: the screen a run starts on, where the clock can choose it.
    virtual void SetScreen(platform::ScreenSize screen) = 0;

    // Readies the timer's next tick for delivery now; false while it has to
    // wait. Virtual time delivers a tick line's ticks at once, as they are;
    // a real clock keeps the timers' pace (ForDeadline: not before the
    // deadline) and moves a deadline that has passed on, as the loop would.
    virtual bool TickReady(platform::Timer& timer, TickWait wait) = 0;

    // Brings the clock to the time if it can; false while that time has not
    // come yet (a real clock cannot jump).
    virtual bool Reach(std::int64_t time) = 0;
};

} // namespace app
