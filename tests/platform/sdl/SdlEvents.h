// SDL events made by the tests, as SDL would deliver them.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

SDL_Event KeyEvent(SDL_Keycode key, std::uint32_t window, int repeat = 0);
// A left button event of the type (pressed or released) at (x, y).
SDL_Event ButtonEvent(Uint32 type, std::uint32_t window, int x, int y);
SDL_Event WindowEvent(SDL_WindowEventID what, std::uint32_t window);

} // namespace platform
