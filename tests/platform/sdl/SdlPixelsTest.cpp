// Tests of the cursor pictures handed to SDL.
#include "platform/sdl/SdlPixels.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SdlPixelsTest, CursorPictureIsTransparentWhereTheMaskSays) {
    CursorImage image;
    image.Picture = Bitmap(3, 2);
    image.Picture.SetPixel(0, 0, Rgb(10, 20, 30));
    image.Picture.SetPixel(2, 1, Rgb(200, 100, 0));
    image.Transparent = {false, true, true, true, true, false};
    SDL_Surface* surface = CursorSurface(image);
    ASSERT_NE(nullptr, surface);
    ASSERT_EQ(SDL_PIXELFORMAT_ARGB8888, surface->format->format);
    const Uint32 expected[2][3] = {{0xFF0A141E, 0, 0}, {0, 0, 0xFFC86400}};
    for (int y = 0; y < 2; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(expected[y][x], row[x]) << "(" << x << "," << y << ")";
        }
    }
    SDL_FreeSurface(surface);
    EXPECT_EQ(nullptr, CursorSurface(CursorImage{}));
}

} // namespace
} // namespace platform
