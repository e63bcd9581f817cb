// A test's own connection to the X display the game runs on: it finds the
// game's windows, reads their titles, properties and pixels, reads the cursor
// the server shows, and sends input through the XTEST extension, exactly as
// a person's mouse and keyboard would arrive.
#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Xlib's display connection; its header stays out of the tests, whose names
// (Bool, None, Status) it would turn into macros.
struct _XDisplay;

namespace e2e {

// An X window id, as Xlib's Window.
using WindowId = unsigned long;

// A window straight below the root: without a window manager, every window
// the game opens is one, at its own place on the screen.
struct TopWindow {
    WindowId Id = 0;
    std::string Title;
    platform::Rect Area; // screen coordinates
    int BorderWidth = 0;
    bool Viewable = false;
};

// The cursor the server shows now, as XFixes reports it: 0xAARRGGBB pixels.
struct PointerPicture {
    int Width = 0;
    int Height = 0;
    int HotX = 0;
    int HotY = 0;
    std::vector<std::uint32_t> Pixels;

    bool operator==(const PointerPicture&) const = default;
};

class XSession {
public:
    // Connects; throws std::runtime_error when the display cannot be opened or
    // lacks XTEST or XFIXES.
    explicit XSession(const std::string& displayName);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Every top-level window, bottom of the stack first; viewable or not.
    std::vector<TopWindow> Windows() const;
    // The first viewable window that satisfies the test, asked until one does
    // or the deadline has passed.
    std::optional<TopWindow> WaitForWindow(const std::function<bool(const TopWindow&)>& test) const;
    // The window's title now (its UTF-8 _NET_WM_NAME, else WM_NAME); empty
    // when the window is gone.
    std::string Title(WindowId window) const;
    // Mapped and not hidden; false for a window that is gone.
    bool IsShown(WindowId window) const;
    // The top-level window that holds the keyboard focus, the focus itself
    // or one of its ancestors; 0 when no window has it (none, or the keys
    // follow the pointer).
    WindowId FocusedTopWindow() const;

    // A property of 32-bit items, e.g. _MOTIF_WM_HINTS; empty when not set.
    std::vector<long> Property(WindowId window, const char* name) const;
    // Makes the atom exist, as a window manager does for the hints it reads.
    void InternAtom(const char* name) const;

    // The screen's pixels in the area, read from the root window.
    platform::Bitmap Capture(const platform::Rect& area) const;

    void MovePointer(int x, int y) const;
    void Click(unsigned button = 1) const;
    // Presses and releases the key given by its X key symbol name ("Left", "F5", "Return").
    void PressKey(const char* keyName) const;
    // Holds the key down, or lets it go (e.g. "Shift_L" around a click).
    void HoldKey(const char* keyName, bool down) const;

    PointerPicture ShownCursor() const;

    // Asks the window to close as the window system's close button does: a
    // WM_PROTOCOLS client message carrying WM_DELETE_WINDOW.
    void RequestClose(WindowId window) const;

private:
    _XDisplay* m_display = nullptr;
    WindowId m_root = 0;
};

// Sends a client message to the window over a connection of its own and waits
// until the server has handled it, as SDL wakes its waits: a message to a
// window that is gone fails with BadWindow, reported to this process's X
// error handler.
void SendWakeUpMessage(const std::string& displayName, WindowId window);

// Puts Xlib's own error handler back, which ends the program on any error
// (an XSession replaces it with one that ignores them).
void RestoreDefaultErrorHandler();

} // namespace e2e
