// The headless backend exists so that the game can run without a display:
// tests, benchmarks, soak runs and the simulator drive it with a virtual clock
// and scripted input, and read the windows' composed surfaces as the screen.
#pragma once

#include "platform/Backend.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(ScreenSize screen = FallbackScreen) : m_screen(screen) {}

    void SetScreen(ScreenSize screen) { m_screen = screen; }

    // Virtual time: only AdvanceTo moves the clock.
    void AdvanceTo(std::int64_t nowMs) { m_now = nowMs; }
    void SetClockSeed(std::uint32_t seed) { m_clockSeed = seed; }

    // The cursor the pointer would show over the last form that set one.
    const CursorImage* CurrentCursor() const { return m_cursor; }

    void OpenWindow(Form&) override {}
    void ShowWindow(Form&) override {}
    void HideWindow(Form&) override {}
    void SetTitle(Form&) override {}
    void Present(Form&, const Rect&) override {}
    void SetCursor(Form&, const CursorImage* cursor) override { m_cursor = cursor; }
    void ShowError(const std::string&, const std::string&) override {}
    ScreenSize Screen() const override { return m_screen; }
    std::int64_t NowMs() const override { return m_now; }
    std::uint32_t ClockSeed() const override { return m_clockSeed; }
    // No input ever waits: the clock jumps to the deadline.
    bool WaitEvents(Application& app, std::int64_t deadlineMs) override;
    void PumpEvents(Application&) override {}

private:
    ScreenSize m_screen;
    std::int64_t m_now = 0;
    std::uint32_t m_clockSeed = 1;
    const CursorImage* m_cursor = nullptr;
};

} // namespace platform
