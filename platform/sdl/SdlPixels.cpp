#include "platform/sdl/SdlPixels.h"

#include <algorithm>
#include <cstddef>

namespace platform {

void CopyToSurface(Bitmap& source, const Rect& area, SDL_Surface& target, int x, int y) {
    if (source.IsEmpty() || area.IsEmpty()) {
        return;
    }
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormatFrom(source.Row(0), source.Width(), source.Height(), 32,
                                           source.Width() * 4, SDL_PIXELFORMAT_RGB888);
    if (pixels == nullptr) {
        return;
    }
    SDL_Rect from{area.Left, area.Top, area.Width(), area.Height()};
    SDL_Rect to{x, y, area.Width(), area.Height()};
    SDL_BlitSurface(pixels, &from, &target, &to);
    SDL_FreeSurface(pixels);
}

SDL_Surface* CursorSurface(const CursorImage& image) {
    const Bitmap& picture = image.Picture;
    if (picture.IsEmpty()) {
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.Width(), picture.Height(), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < picture.Width(); ++x) {
            const std::size_t index = static_cast<std::size_t>(y) * picture.Width() + x;
            const bool transparent = index < image.Transparent.size() && image.Transparent[index];
            row[x] = transparent ? 0u : 0xFF000000u | picture.Pixel(x, y);
        }
    }
    return surface;
}

SDL_Cursor* CreateColourCursor(const CursorImage& image) {
    SDL_Surface* surface = CursorSurface(image);
    if (surface == nullptr) {
        return nullptr;
    }
    const int hotX = std::clamp(image.HotX, 0, surface->w - 1);
    const int hotY = std::clamp(image.HotY, 0, surface->h - 1);
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    return cursor;
}

} // namespace platform
