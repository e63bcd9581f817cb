// The window system's own clock, for a replay in the real window: each tick
// of the script waits for its timer's deadline, so the game plays at the pace
// it was recorded at.
#pragma once

#include "app/script/ScriptClock.h"

namespace app {

class LiveClock : public ScriptClock {
public:
    explicit LiveClock(platform::Backend& backend) : m_backend(backend) {}

    platform::Backend& GetBackend() override { return m_backend; }
    // The game runs on the real screen, whatever the script says.
    void SetScreen(platform::ScreenSize /*screen*/) override {}
    bool TickReady(platform::Timer& timer, TickWait wait) override {
        if (wait == TickWait::ForDeadline && !Reach(timer.NextDue())) {
            return false;
        }
        const std::int64_t now = m_backend.NowMs();
        if (timer.NextDue() <= now) {
            timer.Advance(now);
        }
        return true;
    }
    bool Reach(std::int64_t time) override { return m_backend.NowMs() >= time; }

private:
    platform::Backend& m_backend;
};

} // namespace app
