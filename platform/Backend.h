// What the application needs of a window system: the one small interface that
// the SDL2 backend and the headless backend implement.
#pragma once

#include "platform/Color.h"
#include "platform/Cursor.h"

#include <cstdint>
#include <string>

namespace platform {

class Application;
class Form;

struct ScreenSize {
    int Width = 0;
    int Height = 0;

    bool operator==(const ScreenSize&) const = default;
};

// The screen a window is placed on where the window system cannot tell its size.
inline constexpr ScreenSize FallbackScreen{1024, 768};

// The largest whole number a window's pixels are grown by on the screen.
inline constexpr int MaxScale = 4;

class Backend {
public:
    virtual ~Backend() = default;

    // A native window for the form, not yet shown.
    virtual void OpenWindow(Form& form) = 0;
    // Shows and raises the window at the form's position and client size.
    virtual void ShowWindow(Form& form) = 0;
    virtual void HideWindow(Form& form) = 0;
    virtual void SetTitle(Form& form) = 0;

    // Puts the changed region of the form's surface on screen.
    virtual void Present(Form& form, const Rect& changed) = 0;

    // The cursor shown while the mouse is over the form; nullptr = default arrow.
    virtual void SetCursor(Form& form, const CursorImage* cursor) = 0;

    // The modal error box: caption, text, error icon, one OK button.
    virtual void ShowError(const std::string& caption, const std::string& text) = 0;

    virtual ScreenSize Screen() const = 0;

    // Milliseconds on the loop's clock (virtual in the headless backend).
    virtual std::int64_t NowMs() const = 0;

    // Seeds for "from the clock" seeding of the random generator.
    virtual std::uint32_t ClockSeed() const = 0;

    // Waits until an input event arrives or the clock reaches deadlineMs (no
    // deadline when negative) and hands every waiting event to the
    // application. Returns false when it returned because of the deadline.
    virtual bool WaitEvents(Application& app, std::int64_t deadlineMs) = 0;

    // Hands every event that is already waiting to the application, without blocking.
    virtual void PumpEvents(Application& app) = 0;
};

} // namespace platform
