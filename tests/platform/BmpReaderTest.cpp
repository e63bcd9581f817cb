// Tests of the BMP reader: every supported format decodes to the right pixels,
// and every malformed file is rejected with the framework's error text.
#include "BmpBuilder.h"

#include "platform/BmpFile.h"
#include "platform/Error.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace platform {
namespace {

// Compared as a whole string, so a change of the reader's wording must be made here too.
const std::string Invalid = "Bitmap ist ungültig";

// Field offsets in the file, counted from its first byte.
constexpr int DataOffsetField = 10;
// The file header takes 14 bytes, so the picture header starts here with its own size.
constexpr int HeaderSizeField = 14;
// This offset and those after it fit headers of 40 bytes or more. The 12-byte header has two-byte
// fields, with height at 20, planes at 22 and bit count at 24, which HeaderCases gives as plain
// numbers.
constexpr int WidthField = 18;
constexpr int HeightField = 22;
constexpr int PlanesField = 26;
constexpr int BitCountField = 28;
constexpr int CompressionField = 30;
constexpr int ColoursUsedField = 46;
// 14 + 40: the masks start here whether they follow a 40-byte header or lie inside a larger one.
// Red comes first, then green at +4, blue at +8 and alpha at +12.
constexpr int FirstMaskField = 54;

// The decoded picture, or the error text.
std::string Outcome(const ByteVector& bytes) {
    // A picture and an error both come back as text, so one comparison serves files that should
    // decode and files that should not, and a mismatch prints both sides. Only Error is caught;
    // another kind of exception leaves this function and fails the test.
    try {
        return Describe(DecodeBmp(bytes));
    } catch (const Error& error) {
        return error.what();
    }
}

// Works on its own copy and overwrites `width` bytes, lowest first, without changing the length.
// Here `width` is the size of the field, not of a picture. An offset past the end makes at()
// throw, so a wrong offset in a case fails the test instead of writing outside the file.
ByteVector Patched(ByteVector bytes, std::size_t offset, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

// `removed` must not exceed the length, since the unsigned subtraction would wrap round.
ByteVector Cut(ByteVector bytes, std::size_t removed) {
    bytes.resize(bytes.size() - removed);
    return bytes;
}

// Files in the supported formats and the pictures they hold.
struct FormatCase {
    const char* Name;
    ByteVector File;
    Bitmap Expected;
};

// Order matters: HeaderCases, PaletteAndMaskCases and the file tests pick entries from this list
// by index, so a new case belongs at the end. Inserting one earlier would make them patch a file
// of another format without any compile error.
std::vector<FormatCase> IndexedCases() {
    // Rows are stored bottom first unless the height is negative, and each is padded to four
    // bytes, while Image takes the top row first. In the first case 0x20 is 001 in its top three
    // bits, giving C0 C0 C1 as the bottom row, and 0xA0 is 101, giving C1 C0 C1 above it. In the 4
    // bpp case 0x20 0x10 holds the indices 2, 0, 1 and an unused nibble. The V5 case leaves
    // ColoursUsed at 0, which stands for all 256 colours.
    return {
        {"1 bpp bottom-up",
         Build({.Width = 3,
                .Height = 2,
                .BitCount = 1,
                .Palette = {C0, C1},
                .Pixels = {0x20, 0, 0, 0, 0xA0, 0, 0, 0}}),
         Image(3, 2, {C1, C0, C1, C0, C0, C1})},
        {"4 bpp top-down with three colours",
         Build({.Width = 3,
                .Height = -2,
                .BitCount = 4,
                .ColoursUsed = 3,
                .Palette = {C0, C1, C2},
                .Pixels = {0x20, 0x10, 0, 0, 0x12, 0x20, 0, 0}}),
         Image(3, 2, {C2, C0, C1, C1, C2, C2})},
        {"8 bpp bottom-up",
         Build({.Width = 3,
                .Height = 2,
                .ColoursUsed = 4,
                .Palette = Palette(4),
                .Pixels = {0, 1, 2, 0, 3, 2, 1, 0}}),
         Image(3, 2, {C3, C2, C1, C0, C1, C2})},
        {"8 bpp with the full palette after a V5 header",
         Build({.HeaderSize = 124,
                .Width = 3,
                .Height = -1,
                .Palette = Palette(256),
                .Pixels = {255, 3, 7, 0}}),
         Image(3, 1, {Rgb(255, 0, 77), C3, Rgb(7, 248, 77)})},
        {"OS/2 core 1 bpp with three-byte palette entries",
         Build({.HeaderSize = 12,
                .Width = 2,
                .Height = 2,
                .BitCount = 1,
                .Palette = {C2, C3},
                .Pixels = {0x40, 0, 0, 0, 0x80, 0, 0, 0}}),
         Image(2, 2, {C3, C2, C2, C3})},
        {"OS/2 core 4 bpp",
         Build({.HeaderSize = 12,
                .Width = 3,
                .Height = 1,
                .BitCount = 4,
                .Palette = Palette(16),
                .Pixels = {0x3F, 0x10, 0, 0}}),
         Image(3, 1, {C3, Rgb(15, 240, 77), C1})},
        {"OS/2 core 24 bpp",
         Build({.HeaderSize = 12,
                .Width = 1,
                .Height = 2,
                .BitCount = 24,
                .Pixels = {1, 2, 3, 0, 4, 5, 6, 0}}),
         Image(1, 2, {Rgb(6, 5, 4), Rgb(3, 2, 1)})},
    };
}

// Entries 1, 2, 4 and 7 are picked by index in the malformed cases, so their places must stay.
std::vector<FormatCase> DirectCases() {
    // The stored bytes 0x10 0x42 form 0x4210, which has 16 in each five-bit field. 16 x 255 / 31
    // is 131.6, so the expected value is the rounded one; cutting off the fraction would give 131.
    const Color grey = Rgb(132, 132, 132); // 16 of 31 scaled to 0..255
    // Pixel bytes are in file order, lowest first, so the 24 bpp bytes 3, 2, 1 are blue, green,
    // red and mean Rgb(1, 2, 3). In the 5-6-5 case 0x0400 is green 32 of 63, which scales to 129.5
    // and rounds to 130. The bit-field cases use masks in unusual places, for instance red in the
    // top byte of the 52-byte header, so that a reader assuming the common layout would return
    // swapped colours.
    return {
        {"16 bpp 5-5-5",
         Build({.Width = 2,
                .Height = 2,
                .BitCount = 16,
                .Pixels = {0x1F, 0x00, 0x10, 0x42, 0x00, 0x7C, 0xE0, 0x03}}),
         Image(2, 2, {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), grey})},
        {"16 bpp bit fields 5-6-5",
         Build({.Width = 3,
                .Height = 1,
                .BitCount = 16,
                .Compression = 3,
                .Masks = {0xF800, 0x07E0, 0x001F},
                .Pixels = {0x00, 0xF8, 0x00, 0x04, 0x1F, 0x00, 0, 0}}),
         Image(3, 1, {Rgb(255, 0, 0), Rgb(0, 130, 0), Rgb(0, 0, 255)})},
        {"24 bpp bottom-up with row padding",
         Build(
             {.Width = 3, .Height = 2, .BitCount = 24, .Pixels = {12, 11, 10, 15, 14, 13, 18, 17,
                                                                  16, 0,  0,  0,  3,  2,  1,  6,
                                                                  5,  4,  9,  8,  7,  0,  0,  0}}),
         Image(3, 2,
               {Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(7, 8, 9), Rgb(10, 11, 12), Rgb(13, 14, 15),
                Rgb(16, 17, 18)})},
        {"32 bpp top-down ignores the fourth byte",
         Build({.Width = 2,
                .Height = -2,
                .BitCount = 32,
                .Pixels = {1, 2, 3, 0xAA, 4, 5, 6, 0xBB, 7, 8, 9, 0, 10, 11, 12, 0xFF}}),
         Image(2, 2, {Rgb(3, 2, 1), Rgb(6, 5, 4), Rgb(9, 8, 7), Rgb(12, 11, 10)})},
        {"32 bpp bit fields after a 40-byte header",
         Build({.Width = 2,
                .Height = 1,
                .BitCount = 32,
                .Compression = 3,
                .Masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
                .Pixels = {1, 2, 3, 4, 5, 6, 7, 8}}),
         Image(2, 1, {Rgb(1, 2, 3), Rgb(5, 6, 7)})},
        {"32 bpp bit fields inside a 52-byte header",
         Build({.HeaderSize = 52,
                .Width = 1,
                .Height = 1,
                .BitCount = 32,
                .Compression = 3,
                .Masks = {0xFF000000, 0x00FF0000, 0x0000FF00},
                .Pixels = {1, 2, 3, 4}}),
         Image(1, 1, {Rgb(4, 3, 2)})},
        {"32 bpp bit fields and alpha inside a 56-byte header",
         Build({.HeaderSize = 56,
                .Width = 1,
                .Height = 1,
                .BitCount = 32,
                .Compression = 3,
                .Masks = {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF},
                .Pixels = {1, 2, 3, 4}}),
         Image(1, 1, {Rgb(2, 3, 4)})},
        {"16 bpp bit fields inside a V4 header",
         Build({.HeaderSize = 108,
                .Width = 2,
                .Height = 1,
                .BitCount = 16,
                .Compression = 3,
                .Masks = {0x001F, 0x07E0, 0xF800, 0},
                .Pixels = {0x1F, 0x00, 0x00, 0xF8}}),
         Image(2, 1, {Rgb(255, 0, 0), Rgb(0, 0, 255)})},
        {"32 bpp uncompressed V5 header ignores the masks in it",
         Build({.HeaderSize = 124,
                .Width = 1,
                .Height = 1,
                .BitCount = 32,
                .Masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0},
                .Pixels = {1, 2, 3, 4}}),
         Image(1, 1, {Rgb(3, 2, 1)})},
    };
}

// HeaderCases picks entries 0 and 1 by index.
std::vector<FormatCase> RleCases() {
    // Codes fill the picture from the bottom row up, so the last pixels in the codes are the first
    // in Image. Pixels that no code reaches get palette colour 0, as at the right end of the
    // bottom row in the first two cases. In RLE4 a run alternates the two nibbles of its byte: 4,
    // 0x12 gives 1 2 1 2. An absolute run is padded to an even number of bytes, so five nibbles
    // take three bytes and one pad byte.
    return {
        {"RLE8 with runs, an odd absolute run, delta and end of line",
         Rle(8, 6, 3, {2, 1,             // bottom row: two of colour 1
                       0, 3, 2, 3, 1, 0, // three stored pixels and a pad byte
                       0, 0,             // end of line
                       0, 2, 3, 1,       // delta: three right, one up, skipping the middle row
                       3, 2,             // three of colour 2 in the top row from x = 3
                       0, 0, 0, 1}),     // end of line after the last row, end of bitmap
         Image(6, 3, {C0, C0, C0, C2, C2, C2, C0, C0, C0, C0, C0, C0, C1, C1, C2, C3, C1, C0})},
        {"RLE4 with alternating runs and a padded absolute run",
         Rle(4, 5, 2,
             {4, 0x12,                      // bottom row: 1 2 1 2
              0, 0,                         // end of line
              0, 5, 0x21, 0x02, 0x10, 0x00, // five stored pixels, three bytes and a pad
              0, 1}),
         Image(5, 2, {C2, C1, C0, C2, C1, C1, C2, C1, C2, C0})},
        {"RLE8 ending at once leaves every pixel palette colour 0", Rle(8, 2, 2, {0, 1}),
         Image(2, 2, {C0, C0, C0, C0})},
    };
}

// Runs that pass the end of their row, on a 3 × 3 picture: the pixels that
// fit are written, the rest dropped, and nothing lands in another row. Rows
// are listed top first; the codes fill them bottom first.
std::vector<FormatCase> RunPastRowCases() {
    // A full row leaves the position at x = width, which is still valid: in the case with the
    // delta straight up, x stays 3 in the middle row, the pixel of colour 2 is dropped, and the
    // end of line returns to x = 0 for the C3 in the top row. Dropped pixels still use up their
    // bytes. In the RLE8 absolute case five indices and a pad byte must be passed over; a reader
    // that stopped after the three that fit would take the rest for codes.
    return {
        {"RLE8 run past the end of the middle row", Rle(8, 3, 3, {3, 2, 0, 0, 5, 1, 0, 0, 0, 1}),
         Image(3, 3, {C0, C0, C0, C1, C1, C1, C2, C2, C2})},
        {"RLE8 absolute run past the end, its pad byte skipped",
         Rle(8, 3, 3, {0, 0, 0, 5, 1, 2, 3, 3, 3, 0, 0, 1}),
         Image(3, 3, {C0, C0, C0, C1, C2, C3, C0, C0, C0})},
        {"RLE4 run past the end", Rle(4, 3, 3, {0, 0, 5, 0x12, 0, 1}),
         Image(3, 3, {C0, C0, C0, C1, C2, C1, C0, C0, C0})},
        {"RLE4 absolute run past the end", Rle(4, 3, 3, {0, 0, 0, 5, 0x12, 0x31, 0x20, 0, 0, 1}),
         Image(3, 3, {C0, C0, C0, C1, C2, C3, C0, C0, C0})},
        {"longest run at the end of the top row", Rle(8, 3, 3, {0, 2, 0, 2, 255, 1, 0, 1}),
         Image(3, 3, {C1, C1, C1, C0, C0, C0, C0, C0, C0})},
        {"runs after the row is full are dropped, not wrapped",
         Rle(8, 3, 3, {4, 1, 2, 2, 0, 3, 3, 3, 3, 0, 0, 1}),
         Image(3, 3, {C0, C0, C0, C0, C0, C0, C1, C1, C1})},
        {"delta straight up from a full row, then a run",
         Rle(8, 3, 3, {3, 1, 0, 2, 0, 1, 1, 2, 0, 0, 1, 3, 0, 1}),
         Image(3, 3, {C3, C0, C0, C0, C0, C0, C1, C1, C1})},
        {"rows padded to four pixels, then end of line, as ImageMagick writes them",
         Rle(8, 3, 3, {3, 1, 1, 0, 0, 0, 3, 2, 1, 0, 0, 0, 3, 3, 1, 0, 0, 0, 0, 1}),
         Image(3, 3, {C3, C3, C3, C2, C2, C2, C1, C1, C1})},
    };
}

void ExpectDecodes(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        // Both sides go through Describe, so a failure lists the pixels of each. The check does
        // not stop the loop, and the remaining cases still run.
        EXPECT_EQ(Describe(c.Expected), Outcome(c.File)) << c.Name;
    }
}

TEST(BmpReader, DecodesPaletteFormats) {
    ExpectDecodes(IndexedCases());
}

TEST(BmpReader, DecodesDirectColourFormats) {
    ExpectDecodes(DirectCases());
}

TEST(BmpReader, DecodesRunLengthFormats) {
    ExpectDecodes(RleCases());
}

TEST(BmpReader, DropsThePixelsOfARunPastTheEndOfItsRow) {
    ExpectDecodes(RunPastRowCases());
}

TEST(BmpReader, RoundTripsWhatTheWriterWrites) {
    // At three bytes a pixel, width 4 needs no row padding while widths 1, 5 and 7 do. Red depends
    // on the column and green on the row, so flipped or slanted rows would not compare equal.
    for (const auto& [width, height] : {std::pair{1, 1}, {5, 3}, {4, 2}, {7, 1}}) {
        Bitmap picture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture.SetPixel(x, y, Rgb(x * 50, y * 90, (x ^ y) * 30 + 1));
            }
        }
        EXPECT_EQ(Describe(picture), Outcome(EncodeBmp(picture)));
    }
}

// Holds no expected text, because ExpectRejected demands the same message for each case.
struct MalformedCase {
    const char* Name;
    ByteVector File;
};

std::vector<MalformedCase> HeaderCases() {
    // The files come from the lists that the decoding tests check. They are therefore known to
    // load unchanged, and a refusal here can be put down to the patch or the cut.
    const ByteVector b8 = IndexedCases()[2].File;
    // Two rows of 9 bytes padded to 12, after 54 bytes of headers: 78 bytes in all. Cutting one
    // byte removes only padding of the last row, and that is refused as well.
    const ByteVector b24 = DirectCases()[2].File;
    const ByteVector core = IndexedCases()[4].File;
    const ByteVector v5 = IndexedCases()[3].File;
    // The size limit itself is allowed, so the largest image must fail for its missing pixels and
    // not for its sides. Height 0x80000000 is the one negative height whose positive value does
    // not fit in 32 bits, which matters to code that negates it for top-down files. A data offset
    // of 14 + 40 + 8 = 62 falls inside the four-colour palette, which runs from 54 to 70. The
    // compression cases pair a known method with a bit count it does not belong to, or name a
    // method the reader does not take.
    return {
        {"empty", {}},
        {"file header only", ByteVector(b24.begin(), b24.begin() + 14)},
        {"bad magic", Patched(b24, 0, 'M', 1)},
        {"header size 0", Patched(b24, HeaderSizeField, 0, 4)},
        {"header size 41", Patched(b24, HeaderSizeField, 41, 4)},
        {"header size 64", Patched(b24, HeaderSizeField, 64, 4)},
        {"header size beyond the file", Patched(b24, HeaderSizeField, 0xFFFFFFF0, 4)},
        {"info header cut short", ByteVector(b24.begin(), b24.begin() + 14 + 30)},
        {"V5 header cut short", ByteVector(v5.begin(), v5.begin() + 14 + 100)},
        {"planes 0", Patched(b24, PlanesField, 0, 2)},
        {"planes 2", Patched(b24, PlanesField, 2, 2)},
        {"width 0", Patched(b24, WidthField, 0, 4)},
        {"width -3", Patched(b24, WidthField, static_cast<std::uint32_t>(-3), 4)},
        {"width one past the limit", Patched(b24, WidthField, MaxBmpSide + 1, 4)},
        {"width INT32_MAX", Patched(b24, WidthField, INT32_MAX, 4)},
        {"height 0", Patched(b24, HeightField, 0, 4)},
        {"height one past the limit", Patched(b24, HeightField, MaxBmpSide + 1, 4)},
        {"height one past the limit, top-down",
         Patched(b24, HeightField, static_cast<std::uint32_t>(-(MaxBmpSide + 1)), 4)},
        {"height INT32_MIN", Patched(b24, HeightField, 0x80000000u, 4)},
        {"largest image with a few bytes",
         Patched(Patched(b24, WidthField, MaxBmpSide, 4), HeightField, MaxBmpSide, 4)},
        {"core width 0", Patched(core, WidthField, 0, 2)},
        {"core height 0", Patched(core, 20, 0, 2)},
        {"core planes 2", Patched(core, 22, 2, 2)},
        {"core 16 bpp", Patched(core, 24, 16, 2)},
        {"bit count 0", Patched(b24, BitCountField, 0, 2)},
        {"bit count 2", Patched(b24, BitCountField, 2, 2)},
        {"bit count 64", Patched(b24, BitCountField, 64, 2)},
        {"compression JPEG", Patched(b24, CompressionField, 4, 4)},
        {"compression PNG", Patched(b24, CompressionField, 5, 4)},
        {"compression alpha bit fields", Patched(b24, CompressionField, 6, 4)},
        {"compression 99", Patched(b24, CompressionField, 99, 4)},
        {"RLE8 at 24 bpp", Patched(b24, CompressionField, 1, 4)},
        {"RLE4 at 8 bpp", Patched(b8, CompressionField, 2, 4)},
        {"RLE8 at 4 bpp", Patched(RleCases()[1].File, CompressionField, 1, 4)},
        {"bit fields at 24 bpp", Patched(b24, CompressionField, 3, 4)},
        {"bit fields at 8 bpp", Patched(b8, CompressionField, 3, 4)},
        {"RLE top-down",
         Patched(RleCases()[0].File, HeightField, static_cast<std::uint32_t>(-3), 4)},
        {"data offset at the end",
         Patched(b24, DataOffsetField, static_cast<std::uint32_t>(b24.size()), 4)},
        {"data offset far beyond", Patched(b24, DataOffsetField, 0xFFFFFFFF, 4)},
        {"data offset inside the header", Patched(b24, DataOffsetField, 20, 4)},
        {"data offset inside the palette", Patched(b8, DataOffsetField, 14 + 40 + 8, 4)},
        {"pixel data one byte short", Cut(b24, 1)},
        {"pixel data missing a row", Cut(b24, 12)},
    };
}

std::vector<MalformedCase> PaletteAndMaskCases() {
    const ByteVector b1 = IndexedCases()[0].File;
    const ByteVector b4 = IndexedCases()[1].File;
    const ByteVector b8 = IndexedCases()[2].File;
    const ByteVector f16 = DirectCases()[1].File;
    const ByteVector f32 = DirectCases()[4].File;
    const ByteVector v4 = DirectCases()[7].File;
    // The pixels are the last 8 bytes, two rows of four. Adding 4 reaches the first pixel of the
    // second stored row.
    const std::size_t b8Pixels = b8.size() - 8;
    // The bad indices are the first ones past the palette: 4 with four colours, and nibble 3 in
    // 0x13 with three. Asking for 256 colours would need 1024 bytes where only 16 lie before the
    // pixels. The mask 0x0FE0 shares bit 11 with red 0xF800, alpha 0x8000 lies within blue 0xF800
    // of the V4 file, and 0x1F800 uses bit 16 of a 16-bit pixel. The last case keeps 6 of the 12
    // mask bytes.
    return {
        {"three colours at 1 bpp", Patched(b1, ColoursUsedField, 3, 4)},
        {"257 colours at 8 bpp", Patched(b8, ColoursUsedField, 257, 4)},
        {"palette past the data", Patched(b8, ColoursUsedField, 256, 4)},
        {"8 bpp index beyond the palette", Patched(b8, b8Pixels + 4, 4, 1)},
        {"4 bpp index beyond the palette", Patched(b4, b4.size() - 4, 0x13, 1)},
        {"1 bpp index beyond a one-colour palette", Patched(b1, ColoursUsedField, 1, 4)},
        {"zero red mask", Patched(f32, FirstMaskField, 0, 4)},
        {"zero blue mask", Patched(f32, FirstMaskField + 8, 0, 4)},
        {"overlapping masks", Patched(f16, FirstMaskField + 4, 0x0FE0, 4)},
        {"alpha mask overlapping blue", Patched(v4, FirstMaskField + 12, 0x8000, 4)},
        {"16 bpp mask beyond 16 bits", Patched(f16, FirstMaskField, 0x1F800, 4)},
        {"masks cut off", ByteVector(f32.begin(), f32.begin() + 14 + 40 + 6)},
    };
}

// Several of these sit one step beyond something the reader accepts, so compare them with RleCases
// and RunPastRowCases before moving a limit.
std::vector<MalformedCase> RleMalformedCases() {
    // One end of line after the last row is accepted in RleCases, but here the second one in a
    // picture of height 1 is refused. A delta may reach the position just above the top row, yet a
    // pixel there is an error. A delta of 7 passes the width of 6, and any step right from a full
    // row does too. Indices are checked even when their pixels are dropped: in a row of 2, the
    // third index 9 still spoils the file.
    return {
        {"RLE absolute run cut off", Rle(8, 6, 3, {0, 5, 1, 1})},
        {"RLE8 delta past the row", Rle(8, 6, 3, {0, 2, 7, 0, 0, 1})},
        {"RLE8 delta right from a row that a run filled", Rle(8, 3, 3, {4, 1, 0, 2, 1, 0, 0, 1})},
        {"RLE8 delta past the image", Rle(8, 6, 3, {0, 2, 0, 4, 0, 1})},
        {"RLE8 pixels after the last row", Rle(8, 2, 2, {0, 0, 0, 0, 1, 1, 0, 1})},
        {"RLE8 delta to the top then pixels", Rle(8, 2, 2, {0, 2, 0, 2, 1, 1, 0, 1})},
        {"RLE8 end of line past the image", Rle(8, 2, 1, {0, 0, 0, 0, 0, 1})},
        {"RLE8 missing end of bitmap", Rle(8, 2, 1, {2, 1})},
        {"RLE8 ends inside a code", Rle(8, 2, 1, {2, 1, 0})},
        {"RLE8 delta cut off", Rle(8, 2, 1, {0, 2, 1})},
        {"RLE8 index beyond the palette", Rle(8, 2, 1, {2, 4, 0, 1})},
        {"RLE8 absolute index beyond the palette", Rle(8, 4, 1, {0, 3, 1, 9, 1, 0, 0, 1})},
        {"RLE8 bad index in the dropped part of an absolute run",
         Rle(8, 2, 1, {0, 3, 1, 1, 9, 0, 0, 1})},
        {"RLE4 nibble beyond the palette", Rle(4, 2, 1, {2, 0x14, 0, 1})},
        {"RLE4 absolute nibble beyond the palette", Rle(4, 4, 1, {0, 3, 0x12, 0x50, 0, 1})},
        {"RLE without any codes", Rle(8, 2, 1, {})},
    };
}

void ExpectRejected(const std::vector<MalformedCase>& cases) {
    for (const MalformedCase& c : cases) {
        // Demands the exact message, so a file that decodes, or fails with another error text, is
        // reported with its name and what came out.
        EXPECT_EQ(Invalid, Outcome(c.File)) << c.Name;
    }
}

TEST(BmpReader, RejectsMalformedHeaders) {
    ExpectRejected(HeaderCases());
}

TEST(BmpReader, RejectsBadPalettesAndMasks) {
    ExpectRejected(PaletteAndMaskCases());
}

TEST(BmpReader, RejectsBadRunLengthCodes) {
    ExpectRejected(RleMalformedCases());
}

// Requires each listed file to end with its last needed byte, row padding or end-of-bitmap code
// included. A new format case with a spare byte at its end would fail here, because the file one
// byte shorter would still decode.
TEST(BmpReader, RejectsEveryTruncationOfEveryFormat) {
    std::vector<FormatCase> cases = IndexedCases();
    for (auto group : {DirectCases(), RleCases(), RunPastRowCases()}) {
        cases.insert(cases.end(), group.begin(), group.end());
    }
    for (const FormatCase& c : cases) {
        // Starts at the empty file and stops one byte short of the full one, which must decode.
        for (std::size_t size = 0; size < c.File.size(); ++size) {
            // Reading the copy, not the original, lets the address sanitizer
            // see any read past the shortened end.
            const ByteVector shortened(c.File.begin(), c.File.begin() + size);
            EXPECT_EQ(Invalid, Outcome(shortened)) << c.Name << " cut to " << size << " bytes";
        }
    }
}

// Gives each test a folder that exists before its body runs and is removed afterwards, so files
// written through it need no clean-up of their own.
class BmpFileTest : public testing::Test {
protected:
    void SetUp() override {
        // A folder of this test's own: ctest runs the tests of this group in
        // parallel processes, and one's clean-up must not pull the files from
        // under another.
        const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        // The test name keeps tests within one process apart, and the process number keeps
        // separate runs apart.
        m_folder = std::filesystem::path(testing::TempDir()) /
                   ("erzfront-bmp-reader-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw and cannot turn a passed
        // test into a failed one.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::string Write(const std::string& name, const ByteVector& bytes) {
        const std::string path = (m_folder / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path m_folder;
};

// The counterpart of Outcome for files on disk; `name` is handed to LoadBmp as the path and comes
// back in the text when opening fails.
std::string LoadOutcome(const std::string& name) {
    try {
        return Describe(LoadBmp(name));
    } catch (const Error& error) {
        return error.what();
    }
}

TEST_F(BmpFileTest, LoadsAFileAndReportsOneThatCannotBeOpened) {
    const FormatCase sample = IndexedCases()[2];
    EXPECT_EQ(Describe(sample.Expected), LoadOutcome(Write("sample.bmp", sample.File)));
    // A file that opens but does not decode must give the decoding error, not the one for opening.
    EXPECT_EQ(Invalid, LoadOutcome(Write("broken.bmp", Cut(sample.File, 1))));
    // A relative path, so the working directory of the test must not contain a file of this name.
    EXPECT_EQ("Datei missing.bmp kann nicht geöffnet werden", LoadOutcome("missing.bmp"));
    // Some systems let a folder be opened like a file and fail only at the first read, so a check
    // of the opening alone would not give this message.
    const std::string folder = m_folder.string();
    EXPECT_EQ("Datei " + folder + " kann nicht geöffnet werden", LoadOutcome(folder));
}

TEST_F(BmpFileTest, SavedFileLoadsBack) {
    // Uses six different colours, including both extremes, in a 3 x 2 picture whose rows differ,
    // so a lost channel or swapped rows would show.
    const Bitmap picture = Image(3, 2, {C0, C1, C2, C3, colors::White, colors::Black});
    const std::string path = (m_folder / "saved.bmp").string();
    SaveBmp(picture, path);
    EXPECT_EQ(Describe(picture), LoadOutcome(path));
}

} // namespace
} // namespace platform
