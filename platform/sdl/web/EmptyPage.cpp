// The yardstick of the game page's start-up time: a page that starts SDL2,
// binds the canvas and shows one black frame, built with the game's flags
// (the web benchmark times both pages to their first frame). It lives with
// the SDL code, the only place that includes SDL.
#include "platform/sdl/web/SdlWebPage.h"

#include <SDL.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    // A canvas of the page's device pixels, as the game's.
    const double ratio = ErzfrontPixelRatio();
    const int width = static_cast<int>(ErzfrontPageCssWidth() * ratio + 0.5);
    const int height = static_cast<int>(ErzfrontPageCssHeight() * ratio + 0.5);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        return 1;
    }
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(window);
    ErzfrontMarkFrame();
    return 0;
}
