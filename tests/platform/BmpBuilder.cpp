/*
 * Assembles BMP files in memory from their parts, and builds and prints the pictures that tests
 * compare them with. The parts are written as given, without checking that they agree, so
 * impossible files can be built too. Header, masks and palette are collected first, because the
 * file header in front of them must state where the pixels start. Run-length files take the same
 * path with a fixed four-colour palette.
 */
#include "BmpBuilder.h"

#include "support/Pictures.h"

#include <algorithm>

namespace platform {

namespace {

// Writes the lowest byte first, as BMP stores numbers: 0x1234 in two bytes gives 34 12. Higher
// bytes are dropped.
void Put(ByteVector& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

} // namespace

ByteVector Build(const BmpParts& parts) {
    ByteVector header;
    Put(header, parts.HeaderSize, 4);
    if (parts.HeaderSize == 12) {
        Put(header, parts.Width, 2);
        Put(header, parts.Height, 2);
        Put(header, 1, 2);
        Put(header, parts.BitCount, 2);
    } else {
        Put(header, parts.Width, 4);
        Put(header, parts.Height, 4);
        Put(header, 1, 2);
        Put(header, parts.BitCount, 2);
        Put(header, parts.Compression, 4);
        Put(header, static_cast<std::uint32_t>(parts.Pixels.size()), 4);
        Put(header, 2835, 4);
        Put(header, 2835, 4);
        Put(header, parts.ColoursUsed, 4);
        Put(header, 0, 4);
        for (const std::uint32_t mask : parts.Masks) {
            Put(header, mask, 4);
        }
        // Fills a larger header with zeros but never cuts: at size 40, three masks stay as 12
        // bytes behind the header, while at size 52 they complete it.
        header.resize(std::max<std::size_t>(header.size(), parts.HeaderSize));
    }
    for (const Color c : parts.Palette) {
        Put(header, c & 0xFFFFFF, parts.HeaderSize == 12 ? 3 : 4);
    }
    ByteVector file = {'B', 'M'};
    const auto offset = static_cast<std::uint32_t>(14 + header.size());
    Put(file, offset + static_cast<std::uint32_t>(parts.Pixels.size()), 4);
    Put(file, 0, 4);
    Put(file, offset, 4);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), parts.Pixels.begin(), parts.Pixels.end());
    return file;
}

ByteVector Rle(int bitCount, int width, int height, const ByteVector& codes) {
    return Build({.Width = width,
                  .Height = height,
                  .BitCount = bitCount,
                  .Compression = bitCount == 8 ? 1u : 2u,
                  .ColoursUsed = 4,
                  .Palette = Palette(4),
                  .Pixels = codes});
}

std::vector<Color> Palette(int count) {
    std::vector<Color> palette = {C0, C1, C2, C3};
    for (int i = 4; i < count; ++i) {
        palette.push_back(Rgb(i, 255 - i, 77));
    }
    // Cuts the four fixed colours down when fewer are asked for.
    palette.resize(count);
    return palette;
}

// Needs at least width x height colours; with width 3, entry 4 lands at (1, 1).
Bitmap Image(int width, int height, const std::vector<Color>& colours) {
    Bitmap bitmap(width, height);
    for (int i = 0; i < width * height; ++i) {
        bitmap.SetPixel(i % width, i / width, colours[i]);
    }
    return bitmap;
}

std::string Describe(const Bitmap& bitmap) {
    std::string text = std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        text += "\n ";
        for (int x = 0; x < bitmap.Width(); ++x) {
            text += " " + testsupport::Hex(bitmap.Pixel(x, y));
        }
    }
    return text;
}

} // namespace platform
