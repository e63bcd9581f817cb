// Pictures for the tests: blocks of one colour as the fixture picture files
// are made, expected pictures made by changing pixels, and comparisons that
// name the pixels where two pictures differ.
#pragma once

#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

// A colour as six hexadecimal digits, RRGGBB.
std::string Hex(platform::Color colour);

// A bitmap of one colour.
platform::Bitmap Filled(int width, int height, platform::Color colour);

// A picture file of the fixtures: a block of one colour whose bottom-left
// pixel is a key colour, as the game's transparent drawing reads it.
struct PictureFile {
    const char* Name;
    int Width;
    int Height;
    platform::Color Colour;
};

// The picture of the file, with `key` at its bottom-left pixel.
platform::Bitmap KeyedBlock(const PictureFile& file, platform::Color key);

// `before` with every pixel changed for which `change` returns true, to the
// colour it leaves in its last argument (which holds the pixel's colour).
platform::Bitmap Changed(const platform::Bitmap& before,
                         const std::function<bool(int x, int y, platform::Color& colour)>& change);

// Whether two bitmaps are the same; a failure names the sizes, or how many
// pixels differ and the first few of them.
testing::AssertionResult SameImage(const platform::Bitmap& expected,
                                   const platform::Bitmap& actual);

// Whether two bitmaps agree inside the area; a failure names how many pixels
// differ and the first few of them.
testing::AssertionResult SameArea(const platform::Bitmap& expected, const platform::Bitmap& actual,
                                  const platform::Rect& area);

} // namespace testsupport
