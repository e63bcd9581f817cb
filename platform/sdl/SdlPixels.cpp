/*
 * Moves 32-bit pixels from bitmaps to SDL surfaces and cursors, growing them by whole factors on
 * the way. A scaled copy is written directly when format and space allow; otherwise the pixels are
 * grown in a bitmap of their own and go through the unscaled path, where SDL converts and clips.
 * ScaleRows does the growing for both routes, and a cursor picture is built pixel by pixel because
 * it needs alpha from its mask.
 */
#include "platform/sdl/SdlPixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

namespace {

// Writes the area's pixels as scale × scale blocks into rows of 32-bit
// pixels that start at `target`, `pitch` bytes apart. Each source row is
// widened once; the block's further rows are copies of that one.
void ScaleRows(const Bitmap& source, const Rect& area, Uint8* target, int pitch, int scale) {
    const int width = area.Width();
    // Only the grown pixels of a row are copied, not the whole pitch, so whatever lies beside the
    // area in the target stays as it was.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * scale * sizeof(Color);
    for (int y = area.Top; y < area.Bottom; ++y) {
        const Color* from = source.Row(y) + area.Left;
        auto* first = reinterpret_cast<Uint32*>(target);
        // The same result as the general loop, with two plain stores in place of a fill call per
        // pixel.
        if (scale == 2) {
            for (int i = 0; i < width; ++i) {
                first[2 * i] = from[i];
                first[2 * i + 1] = from[i];
            }
        } else {
            for (int i = 0; i < width; ++i) {
                std::fill_n(first + static_cast<std::ptrdiff_t>(i) * scale, scale, from[i]);
            }
        }
        // first still points at the widened row while target moves on, once here and once per
        // copy, so it ends at the next block after exactly scale rows.
        target += pitch;
        for (int k = 1; k < scale; ++k) {
            std::memcpy(target, first, rowBytes);
            target += pitch;
        }
    }
}

} // namespace

void CopyToSurface(Bitmap& source, const Rect& area, SDL_Surface& target, int x, int y, int scale) {
    // Clipping comes first, as the row pointers below are used without a further range check.
    const Rect inside = Intersect(area, source.Bounds());
    if (inside.IsEmpty()) {
        return;
    }
    if (scale > 1) {
        const Rect onSurface{x, y, x + inside.Width() * scale, y + inside.Height() * scale};
        // The direct path writes without clipping, so the whole grown rectangle must lie on the
        // surface.
        const bool fits =
            x >= 0 && y >= 0 && onSurface.Right <= target.w && onSurface.Bottom <= target.h;
        if (target.format->format == SDL_PIXELFORMAT_RGB888 && fits) {
            // Our own pixel format: the blocks go straight into the surface.
            if (SDL_LockSurface(&target) == 0) {
                // Rows are pitch bytes apart, which may be more than width × 4: with a pitch of
                // 400, the point (3, 2) starts at byte 2 × 400 + 3 × 4 = 812.
                auto* start = static_cast<Uint8*>(target.pixels) +
                              static_cast<std::ptrdiff_t>(y) * target.pitch +
                              static_cast<std::ptrdiff_t>(x) * 4;
                ScaleRows(source, inside, start, target.pitch, scale);
                SDL_UnlockSurface(&target);
            }
            return;
        }
        // Any other format, or a surface that does not hold all of it: SDL
        // converts and clips the grown pixels.
        Bitmap part(inside.Width(), inside.Height());
        // Cutting the area out first means that only its pixels are grown, not the whole bitmap.
        for (int row = 0; row < inside.Height(); ++row) {
            std::copy_n(source.Row(inside.Top + row) + inside.Left, inside.Width(), part.Row(row));
        }
        Bitmap grown = ScaleUp(part, scale);
        // The call uses the default scale of 1, so it takes the blit path below and does not come
        // back here.
        CopyToSurface(grown, grown.Bounds(), target, x, y);
        return;
    }
    // The surface borrows the bitmap's memory and owns none of it: the bitmap must outlive the
    // blit, and SDL_FreeSurface leaves the pixels alone.
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormatFrom(source.Row(0), source.Width(), source.Height(), 32,
                                           source.Width() * 4, SDL_PIXELFORMAT_RGB888);
    if (pixels == nullptr) {
        return;
    }
    SDL_Rect from{inside.Left, inside.Top, inside.Width(), inside.Height()};
    SDL_Rect to{x, y, inside.Width(), inside.Height()};
    SDL_BlitSurface(pixels, &from, &target, &to);
    SDL_FreeSurface(pixels);
}

Bitmap ScaleUp(const Bitmap& source, int scale) {
    scale = std::max(scale, 1);
    Bitmap grown(source.Width() * scale, source.Height() * scale);
    // An empty bitmap has no row 0 to point at, so the empty result is returned untouched.
    if (!source.IsEmpty()) {
        ScaleRows(source, source.Bounds(), reinterpret_cast<Uint8*>(grown.Row(0)),
                  grown.Width() * static_cast<int>(sizeof(Color)), scale);
    }
    return grown;
}

SDL_Surface* CursorSurface(const CursorImage& image, int scale) {
    const Bitmap& picture = image.Picture;
    if (picture.IsEmpty()) {
        return nullptr;
    }
    scale = std::max(scale, 1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, picture.Width() * scale, picture.Height() * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // Integer division finds the source pixel: at scale 3 the columns 3 to 5 all read
            // picture column 1.
            const int px = x / scale;
            const int py = y / scale;
            const std::size_t index = static_cast<std::size_t>(py) * picture.Width() + px;
            // Pixels beyond the end of a mask that is too short count as opaque.
            const bool transparent = index < image.Transparent.size() && image.Transparent[index];
            row[x] = transparent ? 0u : 0xFF000000u | picture.Pixel(px, py);
        }
    }
    return surface;
}

SDL_Cursor* CreateColourCursor(const CursorImage& image, int scale) {
    scale = std::max(scale, 1);
    SDL_Surface* surface = CursorSurface(image, scale);
    if (surface == nullptr) {
        return nullptr;
    }
    // The hotspot has to lie on the picture for SDL to accept it: a HotX of 40 at scale 2 on a 32
    // pixel wide picture is cut from 80 to 63.
    const int hotX = std::clamp(image.HotX * scale, 0, surface->w - 1);
    const int hotY = std::clamp(image.HotY * scale, 0, surface->h - 1);
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    // SDL's cursor does not need the surface any more, so it is freed whether or not the cursor
    // was made.
    SDL_FreeSurface(surface);
    return cursor;
}

} // namespace platform
