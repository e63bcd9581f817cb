/*
 * Builds SDL events by hand, for tests to push onto the queue or pass straight to a handler. Each
 * starts zeroed, so modifiers are off, and callers change the returned event for anything else,
 * such as another button.
 */
#include "SdlEvents.h"

namespace platform {

SDL_Event KeyEvent(SDL_Keycode key, std::uint32_t window, int repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = window;
    event.key.keysym.sym = key;
    event.key.repeat = static_cast<Uint8>(repeat);
    return event;
}

SDL_Event ButtonEvent(Uint32 type, std::uint32_t window, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID what, std::uint32_t window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

} // namespace platform
