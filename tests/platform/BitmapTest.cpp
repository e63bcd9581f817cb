// Tests of Bitmap: new pixels, resizing and single-pixel access.
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Blue is 0x55 throughout, so no pixel here equals white or black, and red and green name the
// column and row. A pixel that is shifted, lost or left unwritten therefore shows up in a
// comparison.
Bitmap Pattern(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y, Rgb(x * 40, y * 40, 0x55));
        }
    }
    return bitmap;
}

TEST(Bitmap, NewBitmapIsWhiteAndNegativeSizesCountAsZero) {
    const Bitmap bitmap(3, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(colors::White, bitmap.Pixel(x, y)) << "at " << x << "," << y;
        }
    }
    // Only the negative dimension becomes zero; the height of 5 is kept although the bitmap has no
    // pixels.
    const Bitmap negative(-4, 5);
    EXPECT_EQ(0, negative.Width());
    EXPECT_EQ(5, negative.Height());
    EXPECT_TRUE(negative.IsEmpty());
}

TEST(Bitmap, ResizeKeepsTheOverlapAndMakesNewPixelsWhite) {
    // Measured against the 3 x 2 original, these grow both sides, shrink both, change one alone,
    // move them opposite ways (4 x 1), empty the bitmap, and finally ask for the same size.
    const struct {
        int width, height;
    } sizes[] = {{5, 4}, {2, 1}, {3, 5}, {1, 2}, {4, 1}, {0, 2}, {3, 0}, {3, 2}};
    const Bitmap original = Pattern(3, 2);
    for (const auto& s : sizes) {
        Bitmap bitmap = original;
        bitmap.SetSize(s.width, s.height);
        ASSERT_EQ(s.width, bitmap.Width());
        ASSERT_EQ(s.height, bitmap.Height());
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const Color expected = x < 3 && y < 2 ? original.Pixel(x, y) : colors::White;
                EXPECT_EQ(expected, bitmap.Pixel(x, y))
                    << "resized to " << s.width << "x" << s.height << ", at " << x << "," << y;
            }
        }
    }
}

TEST(Bitmap, SettingOneDimensionKeepsTheOther) {
    Bitmap bitmap = Pattern(3, 2);
    bitmap.SetHeight(2); // already the height: nothing changes
    EXPECT_EQ(Pattern(3, 2), bitmap);
    bitmap.SetWidth(4);
    EXPECT_EQ(2, bitmap.Height());
    // This pixel is in the second row, which has to move when rows lie one after another and
    // become wider.
    EXPECT_EQ(Pattern(3, 2).Pixel(2, 1), bitmap.Pixel(2, 1));
    EXPECT_EQ(colors::White, bitmap.Pixel(3, 1));
    bitmap.SetHeight(1);
    EXPECT_EQ(4, bitmap.Width());
    EXPECT_EQ(Pattern(3, 2).Pixel(1, 0), bitmap.Pixel(1, 0));
    // Shrinking and growing back does not bring back what was cut off.
    bitmap.SetHeight(2);
    EXPECT_EQ(colors::White, bitmap.Pixel(0, 1));
}

TEST(Bitmap, PixelAccessOutsideAndTheTopByte) {
    Bitmap bitmap = Pattern(2, 2);
    const Bitmap before = bitmap;
    // One position just outside each edge. The first pair names its type so that the bare braces
    // after it can be deduced.
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
        EXPECT_EQ(colors::Black, bitmap.Pixel(x, y)) << "at " << x << "," << y;
        bitmap.SetPixel(x, y, colors::Red);
    }
    EXPECT_EQ(before, bitmap);
    bitmap.SetPixel(1, 1, 0xFF123456);
    EXPECT_EQ(0x123456u, bitmap.Pixel(1, 1));
    bitmap.Fill(0xAB000001);
    EXPECT_EQ(0x000001u, bitmap.Pixel(0, 0));
}

TEST(Bitmap, BottomLeftIsTheKeyColour) {
    Bitmap bitmap(3, 4);
    bitmap.SetPixel(0, 3, colors::Red);
    // The top-left pixel gets another colour, so reading row 0 instead of row 3 would fail.
    bitmap.SetPixel(0, 0, colors::Blue);
    EXPECT_EQ(colors::Red, bitmap.BottomLeft());
    EXPECT_EQ(colors::White, Bitmap().BottomLeft());
    EXPECT_EQ(colors::White, Bitmap(0, 3).BottomLeft());
}

} // namespace
} // namespace platform
