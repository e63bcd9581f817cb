// The yardstick of the game page's start-up time: a page that starts SDL2,
// binds the canvas and shows one black frame, built with the game's flags
// (scripts/web-perf.sh times both pages to their first frame). It lives with
// the SDL code, the only place that includes SDL.
#include <SDL.h>
#include <emscripten.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    const int width = EM_ASM_INT({ return window.innerWidth; });
    const int height = EM_ASM_INT({ return window.innerHeight; });
    SDL_Window* window = SDL_CreateWindow("", 0, 0, width, height, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        return 1;
    }
    SDL_FillRect(surface, nullptr, 0);
    SDL_UpdateWindowSurface(window);
    EM_ASM({ Module.erzfrontFirstFrame = performance.now(); });
    return 0;
}
