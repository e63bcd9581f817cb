// The error box of the SDL backend: a small modal window of our own with the
// error icon, the text and one OK button. It is drawn with the game's text
// renderer, carries the caption as its window title and takes the keyboard,
// so Return or Escape closes it even where no window manager runs.
#pragma once

#include "platform/Backend.h"
#include "platform/Bitmap.h"
#include "platform/TextRenderer.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace platform {

class SdlErrorBox {
public:
    // What one event means to a box that is up.
    enum class Action {
        None,    // nothing for the box; input for other windows is dropped while it is up
        Redraw,  // the box's window lost its pixels
        Keep,    // an event of another window that must wait until the box is gone
        Dismiss, // Return, Escape, Space, a click on OK or the window's close button
        Quit,    // the program is asked to end: close the box and keep the request
    };

    // Lays out and draws the box for the message (lines split at '\n' and
    // wrapped to the screen's width). The box is never wider or taller than
    // the screen; an unknown screen (zero size) counts as 1024 × 768 for the
    // wrapping.
    SdlErrorBox(TextRenderer& text, std::string caption, const std::string& message,
                ScreenSize screen = {});

    const std::string& Caption() const { return m_caption; }
    // The box's client area as it is shown.
    const Bitmap& Picture() const { return m_picture; }
    // Where the OK button lies in the client area.
    const Rect& Button() const { return m_button; }

    // Decides what an event does to the box whose window has the id; follows
    // a mouse press on the button until its release.
    Action Handle(const SDL_Event& event, std::uint32_t boxWindow);

    // Shows the box above every window and returns once it is dismissed.
    // Window events of other windows that arrived meanwhile are queued again.
    // Returns false, having shown nothing, when SDL cannot make the window.
    bool Run();

private:
    void Draw(TextRenderer& text, const std::string& message, ScreenSize screen);
    static std::vector<std::string> Layout(TextRenderer& text, const std::string& message,
                                           ScreenSize screen, int lineHeight);
    void Present(SDL_Window* window);

    std::string m_caption;
    Bitmap m_picture;
    Rect m_button;
    bool m_pressed = false;
};

} // namespace platform
