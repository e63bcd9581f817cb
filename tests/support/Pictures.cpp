/*
 * Builds test bitmaps and compares them pixel by pixel. KeyedBlock starts from Filled, and
 * SameImage checks the sizes before it leaves the pixels to SameArea, which writes the colours of
 * differing pixels with Hex.
 */
#include "support/Pictures.h"

#include <cstdio>

namespace testsupport {

namespace {

// How many differing pixels a failure names; the count covers all of them.
constexpr int NamedDifferences = 8;

} // namespace

// Pads with zeros to six digits: 255 gives "0000FF".
std::string Hex(platform::Color colour) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", colour);
    return text;
}

platform::Bitmap Filled(int width, int height, platform::Color colour) {
    platform::Bitmap bitmap(width, height);
    bitmap.Fill(colour);
    return bitmap;
}

platform::Bitmap KeyedBlock(const PictureFile& file, platform::Color key) {
    platform::Bitmap bitmap = Filled(file.Width, file.Height, file.Colour);
    // Rows count from the top, so in a block 4 wide and 3 high the key goes to (0, 2).
    bitmap.SetPixel(0, file.Height - 1, key);
    return bitmap;
}

// The callback gets each colour from the untouched `before`, row by row, so earlier changes never
// show in later calls. What it writes to the colour is dropped when it returns false.
platform::Bitmap Changed(const platform::Bitmap& before,
                         const std::function<bool(int x, int y, platform::Color& colour)>& change) {
    platform::Bitmap result = before;
    for (int y = 0; y < before.Height(); ++y) {
        for (int x = 0; x < before.Width(); ++x) {
            platform::Color colour = before.Pixel(x, y);
            if (change(x, y, colour)) {
                result.SetPixel(x, y, colour);
            }
        }
    }
    return result;
}

testing::AssertionResult SameImage(const platform::Bitmap& expected,
                                   const platform::Bitmap& actual) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        return testing::AssertionFailure()
               << "size: expected " << expected.Width() << "x" << expected.Height() << ", actual "
               << actual.Width() << "x" << actual.Height();
    }
    return SameArea(expected, actual, expected.Bounds());
}

// Right and Bottom lie just outside the area, and an area without pixels counts as equal. The area
// is not clipped to the bitmaps here.
testing::AssertionResult SameArea(const platform::Bitmap& expected, const platform::Bitmap& actual,
                                  const platform::Rect& area) {
    int differences = 0;
    std::string text;
    for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
            // The count goes up only for a differing pixel and goes on past the named ones: with
            // 20 differences the message says 20 and lists the first 8.
            if (expected.Pixel(x, y) != actual.Pixel(x, y) && ++differences <= NamedDifferences) {
                text += " (" + std::to_string(x) + "," + std::to_string(y) + ") expected " +
                        Hex(expected.Pixel(x, y)) + " actual " + Hex(actual.Pixel(x, y)) + ";";
            }
        }
    }
    if (differences == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << differences << " pixels differ:" << text;
}

} // namespace testsupport
