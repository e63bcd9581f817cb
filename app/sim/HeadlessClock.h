// Virtual time on the headless backend: the simulator's clock, which jumps to
// whatever time a script asks for and delivers ticks at once.
#pragma once

#include "app/script/ScriptClock.h"
#include "platform/headless/HeadlessBackend.h"

namespace app {

class HeadlessClock : public ScriptClock {
public:
    platform::Backend& GetBackend() override { return m_backend; }
    void SetScreen(platform::ScreenSize screen) override { m_backend.SetScreen(screen); }
    bool TickReady(platform::Timer& /*timer*/, TickWait /*wait*/) override { return true; }
    bool Reach(std::int64_t time) override {
        m_backend.AdvanceTo(time);
        return true;
    }

private:
    platform::HeadlessBackend m_backend;
};

} // namespace app
