// The backend for real windows: SDL2 windows without borders whose pixels are
// copied from each form's composed surface into the window surface, with
// input, colour cursors and the error box routed through SDL. The web page
// has a backend of its own (web/SdlWebBackend.h).
#pragma once

#include "platform/Backend.h"
#include "platform/TextRenderer.h"
#include "platform/sdl/SdlCursors.h"
#include "platform/sdl/SdlInputRouting.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

class SdlBackend : public Backend, private SdlInputRouting {
public:
    // Starts SDL's video subsystem; throws Error with SDL's reason when it
    // cannot. The error box draws its text with `text`, the renderer the
    // windows use, which must outlive the backend.
    explicit SdlBackend(TextRenderer& text);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void OpenWindow(Form& form) override;
    void ShowWindow(Form& form) override;
    void HideWindow(Form& form) override;
    void SetTitle(Form& form) override;
    void Present(Form& form, const Rect& changed) override;
    void SetCursor(Form& form, const CursorImage* cursor) override;
    void ShowError(const std::string& caption, const std::string& text) override;
    ScreenSize Screen() const override;
    std::int64_t NowMs() const override;
    std::uint32_t ClockSeed() const override;
    bool WaitEvents(Application& app, std::int64_t deadlineMs) override;
    void PumpEvents(Application& app) override;

    // The window that shows the form; nullptr before OpenWindow.
    SDL_Window* WindowOf(const Form& form) const;

    // Integer scaling, 1 to 4, set before any window opens: each pixel of a
    // form's picture is shown as a scale × scale block and the mouse maps
    // back to the form's own points. The forms keep their own sizes and
    // positions; a window keeps the centre its form's position gives it. A
    // maximised form covers the screen as it is and is never scaled.
    void SetScale(int scale);
    int Scale() const { return m_scale; }
    // The scale the form is shown at.
    int ScaleOf(const Form& form) const;
    // Where the form's window lies on the screen, in screen pixels.
    Rect WindowArea(const Form& form) const;

private:
    Form* FormOf(std::uint32_t windowId) const;
    FormPoint PressAt(std::uint32_t windowId, int x, int y) override;
    FormPoint MoveAt(std::uint32_t windowId, int x, int y) override;
    // The form that receives a key: the focused window's, else the main form.
    Form* KeyTarget(Application& app, std::uint32_t windowId) const override;
    void RouteOther(Application& app, const SDL_Event& event) override;
    void RouteWindowEvent(Application& app, const SDL_Event& event);
    void RouteExposedArea(Application& app, const SDL_Event& event);

    int m_scale = 1;
    std::map<std::uint32_t, Form*> m_forms;
    std::map<const Form*, SDL_Window*> m_windows;
    SdlCursors m_cursors;
    // Windows whose last expose came with its exact area.
    std::set<std::uint32_t> m_exactlyExposed;
    // Windows shown from hidden whose first exposure has not come yet. That
    // one is the window system putting the new window on screen, not
    // uncovering it: it shows the surface, which holds the form's first paint
    // and whatever was drawn on it since (a game restored with nothing
    // presented has drawn a good deal), instead of repainting it.
    std::set<std::uint32_t> m_notYetExposed;
    // Set when an area was exposed since the last repaint.
    bool m_exposed = false;
    // The window shown last, whose first exposure takes the keys once more:
    // a focus request made before the window system mapped it goes nowhere.
    std::uint32_t m_focusOnExpose = 0;
    // Draws the error box's text.
    TextRenderer& m_text;
};

} // namespace platform
