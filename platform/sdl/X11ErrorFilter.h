// Keeps a late message to a window the program has already destroyed from
// ending the program on X11.
//
// SDL wakes its own waits with a client message sent over a second X
// connection of its own to the newest window, and sends it while it hands
// out the event that ended the wait. When that event closes the window (a
// Return that dismisses the error box), the window is destroyed over the main
// connection at once. The X server keeps the order of requests within one
// connection only: on a busy machine it can run the destruction first, and
// the message then fails with BadWindow. Xlib reports the failure on that
// connection's next flush, and its default handler ends the program.
#pragma once

struct SDL_Window;

namespace platform {

class X11ErrorFilter {
public:
    // Puts the filter in front of the handler in place, once per program. It
    // must come before SDL starts its video: SDL puts back the handler it
    // found only when it shuts down, before it closes its second connection,
    // which reports what failed last. Does nothing where SDL has no X11.
    static void Install();

    // Notes a window that is about to be destroyed: a message to it that
    // fails afterwards is none of the program's errors.
    static void Forget(SDL_Window* window);
    // The same by its X window id.
    static void ForgetId(unsigned long window);

    // Whether the filter swallows an error: BadWindow on X_SendEvent for a
    // forgotten window. Everything else goes on to the earlier handler.
    static bool Ignores(int errorCode, int requestCode, unsigned long resource);
};

} // namespace platform
