// BMP files built byte by byte for the reader's tests, and the pictures they
// are expected to hold.
#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using ByteVector = std::vector<std::uint8_t>;

// What goes into a BMP file built by the tests.
struct BmpParts {
    std::uint32_t HeaderSize = 40;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    int BitCount = 8;
    std::uint32_t Compression = 0;
    std::uint32_t ColoursUsed = 0;
    std::vector<Color> Palette{};
    // After a 40-byte header when given; inside the larger headers.
    std::vector<std::uint32_t> Masks{};
    ByteVector Pixels{};
};

// The file: file header, the header of the given size, palette, pixels.
ByteVector Build(const BmpParts& parts);

// An RLE8 (bitCount 8) or RLE4 (4) file of the given codes, with the
// four-colour palette of Palette(4).
ByteVector Rle(int bitCount, int width, int height, const ByteVector& codes);

// C0, C1, C2, C3 and then made-up colours, `count` in all.
constexpr Color C0 = Rgb(10, 20, 30);
constexpr Color C1 = Rgb(200, 0, 0);
constexpr Color C2 = Rgb(0, 128, 0);
constexpr Color C3 = Rgb(0, 0, 250);
std::vector<Color> Palette(int count);

// A bitmap from its colours, top row first.
Bitmap Image(int width, int height, const std::vector<Color>& colours);

// The size and every pixel as text, one line a row, for comparisons that
// show both sides on failure.
std::string Describe(const Bitmap& bitmap);

} // namespace platform
