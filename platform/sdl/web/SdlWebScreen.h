// The SDL backend's web mode: the page's one canvas is the whole screen, and
// the program's windows are composed into it as a desktop would (the
// backdrop over the page, the main window centred, the error box on top and
// modal); the mouse goes to the top-most window under it, the keys to the
// main window, and the loop sleeps until the next deadline or the page's
// next input.
#pragma once

#include "platform/Backend.h"
#include "platform/Compositor.h"
#include "platform/TextRenderer.h"
#include "platform/sdl/SdlCursors.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

class SdlWebScreen {
public:
    // Takes the page's size as the screen's and binds the canvas. The error
    // box draws its text with `text`, which must outlive the screen.
    explicit SdlWebScreen(TextRenderer& text);
    ~SdlWebScreen();
    SdlWebScreen(const SdlWebScreen&) = delete;
    SdlWebScreen& operator=(const SdlWebScreen&) = delete;

    // The scale of the game's windows; 0 for the largest that fits the page.
    void SetScale(int scale);
    int ScaleOf(const Form& form) const;
    // Where the form's window lies on the page, in canvas pixels.
    Rect WindowArea(const Form& form) const;
    SDL_Window* CanvasWindow() const { return m_canvas; }

    void OpenWindow(Form& form);
    void ShowWindow(Form& form);
    void HideWindow(Form& form);
    void Present(Form& form, const Rect& changed);
    void SetCursor(Form& form, const CursorImage* cursor);
    void ShowError(const std::string& caption, const std::string& text);
    // The page's size when the game started.
    ScreenSize Screen() const { return m_started; }
    bool WaitEvents(Application& app, std::int64_t deadlineMs);
    void PumpEvents(Application& app);

private:
    // Follows a resized page: the canvas takes its size and is composed again.
    void FollowPage();
    // Composes the area of the page and puts it on the canvas.
    void Show(const Rect& area);
    void Route(Application& app, const SDL_Event& event);
    Form* FormOf(Compositor::LayerId id) const;

    TextRenderer& m_text;
    ScreenSize m_started;
    Compositor m_screen;
    SDL_Window* m_canvas = nullptr;
    std::map<const Form*, Compositor::LayerId> m_layers;
    SdlCursors m_cursors;
    // The mouse buttons held down, as SDL's button mask.
    std::uint32_t m_buttons = 0;
    // The canvas pixels of the area being put on the page, red-green-blue-alpha.
    std::vector<std::uint8_t> m_rgba;
};

} // namespace platform
