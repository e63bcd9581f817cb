#include "platform/sdl/X11ErrorFilter.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <set>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xproto.h>
#endif

namespace platform {

namespace {

// The windows destroyed so far, by X id; only the thread that runs SDL's
// video touches them (the game has no other).
std::set<unsigned long>& Forgotten() {
    static std::set<unsigned long> windows;
    return windows;
}

#if defined(SDL_VIDEO_DRIVER_X11)

using Handler = int (*)(Display*, XErrorEvent*);

Handler& EarlierHandler() {
    static Handler handler = nullptr;
    return handler;
}

int Filter(Display* display, XErrorEvent* error) {
    if (X11ErrorFilter::Ignores(error->error_code, error->request_code, error->resourceid)) {
        return 0;
    }
    return EarlierHandler() != nullptr ? EarlierHandler()(display, error) : 0;
}

#endif

} // namespace

void X11ErrorFilter::Install() {
#if defined(SDL_VIDEO_DRIVER_X11)
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // Loaded as SDL loads it, so both set the handler of the same library;
    // the handle stays open for the program's life, as the handler does.
    void* library = SDL_LoadObject("libX11.so.6");
    if (library == nullptr) {
        return;
    }
    using SetHandler = Handler (*)(Handler);
    const auto setHandler =
        reinterpret_cast<SetHandler>(SDL_LoadFunction(library, "XSetErrorHandler"));
    if (setHandler == nullptr) {
        return;
    }
    EarlierHandler() = setHandler(Filter);
#endif
}

void X11ErrorFilter::Forget(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        ForgetId(info.info.x11.window);
    }
#else
    (void)window;
#endif
}

void X11ErrorFilter::ForgetId(unsigned long window) {
    Forgotten().insert(window);
}

bool X11ErrorFilter::Ignores(int errorCode, int requestCode, unsigned long resource) {
#if defined(SDL_VIDEO_DRIVER_X11)
    return errorCode == BadWindow && requestCode == X_SendEvent && Forgotten().count(resource) != 0;
#else
    (void)errorCode;
    (void)requestCode;
    (void)resource;
    return false;
#endif
}

} // namespace platform
