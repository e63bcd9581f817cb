// The time a kept game is restored in: virtual, as the simulator's, so the
// replay runs at full speed and reaches exactly the state the simulator
// reaches; the restoring backend keeps it.
#pragma once

#include "app/keep/RestoringBackend.h"
#include "app/script/ScriptClock.h"

namespace app {

class RestoreClock : public ScriptClock {
public:
    explicit RestoreClock(RestoringBackend& backend) : m_backend(backend) {}

    platform::Backend& GetBackend() override { return m_backend; }
    // The game goes on on the real screen, whatever the recording's was.
    void SetScreen(platform::ScreenSize /*screen*/) override {}
    // Ticks come at once, as they are, as in the simulator.
    bool TickReady(platform::Timer& /*timer*/, TickWait /*wait*/) override { return true; }
    bool Reach(std::int64_t time) override {
        m_backend.SetRestoreTime(time);
        return true;
    }

private:
    RestoringBackend& m_backend;
};

} // namespace app
