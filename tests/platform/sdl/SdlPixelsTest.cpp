// Tests of the pixels handed to SDL: cursor pictures, and form pixels grown
// into blocks for a scaled window.
#include "platform/sdl/SdlPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// Checks pixel by pixel what CursorSurface and CopyToSurface produce from small pictures with
// known colours. The cursor tests read the surface's 32-bit words directly, as its format is
// asserted first; the copy test uses several formats and so reads through SurfacePixel, which
// converts to one layout. Nine supplies the source whose pixels can be told apart.
TEST(SdlPixelsTest, CursorPictureIsTransparentWhereTheMaskSays) {
    CursorImage image;
    image.Picture = Bitmap(3, 2);
    image.Picture.SetPixel(0, 0, Rgb(10, 20, 30));
    image.Picture.SetPixel(2, 1, Rgb(200, 100, 0));
    // The mask runs row by row, index y * 3 + x, so the two false entries, 0 and 5, are the pixels
    // (0, 0) and (2, 1).
    image.Transparent = {false, true, true, true, true, false};
    SDL_Surface* surface = CursorSurface(image);
    ASSERT_NE(nullptr, surface);
    ASSERT_EQ(SDL_PIXELFORMAT_ARGB8888, surface->format->format);
    // Opaque pixels carry alpha FF before the colour: 10, 20, 30 is 0A 14 1E. Transparent ones are
    // zero in the colour bytes too.
    const Uint32 expected[2][3] = {{0xFF0A141E, 0, 0}, {0, 0, 0xFFC86400}};
    for (int y = 0; y < 2; ++y) {
        // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
        // pixels.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(expected[y][x], row[x]) << "(" << x << "," << y << ")";
        }
    }
    SDL_FreeSurface(surface);
    EXPECT_EQ(nullptr, CursorSurface(CursorImage{}));
}

// A 3 × 3 picture whose pixels all differ.
Bitmap Nine() {
    Bitmap picture(3, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            // Blue alone tells the pixels apart: 30 + 3 * y + x runs from 30 to 38 without a
            // repeat.
            picture.SetPixel(x, y, Rgb(10 + x, 20 + y, 30 + 3 * y + x));
        }
    }
    return picture;
}

// The surface's pixel at (x, y) as 0x00RRGGBB, whatever its format.
Color SurfacePixel(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch);
    // The top byte of RGB888 carries no colour, so it is masked off before comparing.
    const Color colour = row[x] & 0x00FFFFFF;
    SDL_FreeSurface(rgb);
    return colour;
}

TEST(SdlPixelsTest, AScaledCopyMakesEveryPixelOfTheAreaABlockAndLeavesTheRest) {
    const Bitmap picture = Nine();
    const Color untouched = Rgb(1, 2, 3);
    const struct {
        Uint32 Format;
        int Scale;
        Rect Area;
        int X, Y; // where the area's first block goes
    } cases[] = {
        {SDL_PIXELFORMAT_RGB888, 2, Rect{0, 0, 3, 3}, 0, 0},
        {SDL_PIXELFORMAT_RGB888, 3, Rect{0, 0, 3, 3}, 0, 0},
        {SDL_PIXELFORMAT_RGB888, 2, Rect{1, 1, 3, 2}, 2, 2},
        {SDL_PIXELFORMAT_RGB888, 4, Rect{2, 0, 3, 3}, 8, 0},
        // Another format goes through SDL's conversion, to the same blocks.
        {SDL_PIXELFORMAT_BGR888, 2, Rect{0, 1, 2, 3}, 0, 2},
        {SDL_PIXELFORMAT_ARGB8888, 3, Rect{0, 0, 3, 3}, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string name =
            std::string(SDL_GetPixelFormatName(c.Format)) + " at " + std::to_string(c.Scale) + "x";
        const int side = 3 * c.Scale;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, c.Format);
        ASSERT_NE(nullptr, surface) << SDL_GetError();
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 1, 2, 3));
        Bitmap source = picture;
        CopyToSurface(source, c.Area, *surface, c.X, c.Y, c.Scale);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                // The block is that of the pixel the area puts there.
                const int px = c.Area.Left + (x - c.X) / c.Scale;
                const int py = c.Area.Top + (y - c.Y) / c.Scale;
                // Division rounds towards zero, so the tests against X and Y are needed: with X =
                // 2 and scale 2, x = 1 gives (1 - 2) / 2 = 0 and would pass for the area's first
                // column.
                const bool covered = x >= c.X && y >= c.Y && c.Area.Contains(px, py);
                const Color expected = covered ? picture.Pixel(px, py) : untouched;
                ASSERT_EQ(expected, SurfacePixel(surface, x, y))
                    << name << " at (" << x << "," << y << ")";
            }
        }
        SDL_FreeSurface(surface);
    }
}

TEST(SdlPixelsTest, AScaledCursorGrowsItsPictureAndMask) {
    CursorImage image;
    image.Picture = Bitmap(2, 1);
    image.Picture.SetPixel(0, 0, Rgb(10, 20, 30));
    image.Transparent = {false, true};
    SDL_Surface* surface = CursorSurface(image, 3);
    ASSERT_NE(nullptr, surface);
    ASSERT_EQ(6, surface->w);
    ASSERT_EQ(3, surface->h);
    for (int y = 0; y < 3; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 6; ++x) {
            // The mask grows with the picture: columns 0 to 2 come from the opaque pixel, 3 to 5
            // from the transparent one.
            EXPECT_EQ(x < 3 ? 0xFF0A141Eu : 0u, row[x]) << "(" << x << "," << y << ")";
        }
    }
    SDL_FreeSurface(surface);
}

} // namespace
} // namespace platform
