// The backend of a web page: SDL binds the page's canvas and delivers its
// mouse, keys and touches; the canvas is the screen (SdlWebScreen), the loop
// sleeps until the next timer or the page's next input, and a finger gives
// what a mouse and keys would (TouchGestures).
#pragma once

#include "platform/Backend.h"
#include "platform/TextRenderer.h"
#include "platform/sdl/ScreenBackend.h"
#include "platform/sdl/SdlCursors.h"
#include "platform/sdl/SdlInputRouting.h"
#include "platform/sdl/TouchGestures.h"
#include "platform/sdl/web/SdlWebScreen.h"

#include <memory>

namespace platform {

class SdlWebBackend : public Backend, private SdlInputRouting {
public:
    // Starts SDL and fits the page; throws Error with SDL's reason when it cannot.
    SdlWebBackend(TextRenderer& text, const ScaleChoice& scale);
    ~SdlWebBackend() override;
    SdlWebBackend(const SdlWebBackend&) = delete;
    SdlWebBackend& operator=(const SdlWebBackend&) = delete;

    void OpenWindow(Form& form) override { m_screen->OpenWindow(form); }
    void ShowWindow(Form& form) override { m_screen->ShowWindow(form); }
    void HideWindow(Form& form) override { m_screen->HideWindow(form); }
    // The page's title is its own.
    void SetTitle(Form& /*form*/) override {}
    void Present(Form& form, const Rect& changed) override { m_screen->Present(form, changed); }
    void SetCursor(Form& form, const CursorImage* cursor) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    ScreenSize Screen() const override { return m_screen->Screen(); }
    std::int64_t NowMs() const override;
    std::uint32_t ClockSeed() const override;
    bool WaitEvents(Application& app, std::int64_t deadlineMs) override;
    void PumpEvents(Application& app) override;

private:
    FormPoint PressAt(std::uint32_t windowId, int x, int y) override;
    FormPoint MoveAt(std::uint32_t windowId, int x, int y) override;
    void Released() override { m_screen->Release(); }
    Form* KeyTarget(Application& app, std::uint32_t windowId) const override;
    void RouteOther(Application& app, const SDL_Event& event) override;
    void RouteFinger(Application& app, const SDL_Event& event);
    // What a finger did, as the mouse and keys would have done it.
    void Deliver(Application& app, const std::vector<TouchGestures::Action>& actions);
    void ClickAt(Application& app, MouseButton button, double x, double y);
    // Puts what changed on the canvas and sleeps until the time has passed
    // (never when negative) or the page's input arrives.
    void Sleep(double ms);
    // Holds the game still while the page is hidden, and lets it go on when shown.
    void FollowVisibility(Application& app);

    TextRenderer& m_text;
    std::unique_ptr<SdlWebScreen> m_screen;
    SdlCursors m_cursors;
    TouchGestures m_touch;
    bool m_hidden = false;
};

} // namespace platform
