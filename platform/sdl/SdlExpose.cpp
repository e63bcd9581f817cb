/*
 * Switches on SDL's raw window system messages under X11 and reads from them which rectangle of a
 * window has to be painted again. The first function needs a running video driver, whose name it
 * asks for; the second then sifts the events one by one, and the tests narrow from message to X11
 * to expose to the right window.
 */
#include "platform/sdl/SdlExpose.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>

namespace platform {

void EnableExposeAreas() {
    // Only X11's events are read (below). Elsewhere, on Windows above all,
    // every message of the window system would wake the loop for nothing.
#if defined(SDL_VIDEO_DRIVER_X11)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    }
#endif
}

std::optional<ExposedPart> ExposedArea(const SDL_Event& event, SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& raw = event.syswm.msg->msg.x11.event;
    if (raw.type != Expose) {
        return std::nullopt;
    }
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the version from the struct and fails without it, so it is set
    // before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.window != raw.xexpose.window) {
        return std::nullopt;
    }
    const XExposeEvent& area = raw.xexpose;
    // X gives a corner and a size, Rect takes edges: x 10 with width 30 becomes Left 10, Right 40.
    return ExposedPart{Rect{area.x, area.y, area.x + area.width, area.y + area.height},
                       area.count == 0};
#else
    (void)event;
    (void)window;
    return std::nullopt;
#endif
}

} // namespace platform
