// Tests of the text renderer over a bitmap font, on the hand-made tiny font:
// where each glyph's ink lands, UTF-8 decoding, the replacement glyph for
// what the font lacks and for bytes that are not UTF-8, and the canvas's clip.
#include "platform/GlyphTextRenderer.h"

#include "support/Pictures.h"
#include "support/TinyFont.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace platform {
namespace {

using testsupport::SameImage;
using testsupport::TinyFont;

constexpr Color Ground = Rgb(10, 20, 30);
constexpr Color Ink = Rgb(200, 0, 0);

// A picture drawn as rows of characters: '#' is Ink, anything else Ground.
Bitmap Picture(const std::vector<std::string>& rows) {
    Bitmap bitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            bitmap.SetPixel(x, y, rows[y][x] == '#' ? Ink : Ground);
        }
    }
    return bitmap;
}

Bitmap Drawn(const std::string& text, int width, int height, int x, int y) {
    GlyphTextRenderer renderer(TinyFont());
    Bitmap bitmap = testsupport::Filled(width, height, Ground);
    Canvas canvas(bitmap);
    renderer.Draw(canvas, x, y, text, Ink);
    return bitmap;
}

TEST(GlyphTextRenderer, PutsEachGlyphsInkAtItsOffsetFromThePen) {
    // 'L' at pen 1 (picture at row 1 of the line), the blank moves the pen
    // by 2, 'ß' at pen 7 (picture one column right, two rows down), then the
    // pen stands at 12 for the replacement of a character the font lacks.
    // The pixels inside a glyph's box that its picture leaves out keep the
    // ground.
    const Bitmap expected = Picture({
        "....................",
        "....................",
        ".#..........###.....",
        ".#.......#..#.#.....",
        ".###....#.#.###.....",
        ".........#..........",
        "....................",
    });
    EXPECT_TRUE(SameImage(expected, Drawn("L \xC3\x9F"
                                          "A",
                                          20, 7, 1, 1)));
}

TEST(GlyphTextRenderer, MeasuresTheAdvancesAndOneLine) {
    GlyphTextRenderer renderer(TinyFont());
    struct Case {
        std::string Text;
        int Width;
    };
    const Case cases[] = {
        {"", 0},
        {"L", 4},
        {"L L", 10},
        {"LLL", 12},
    };
    for (const Case& c : cases) {
        const TextSize size = renderer.Measure(c.Text);
        EXPECT_EQ(c.Width, size.Width) << '"' << c.Text << '"';
        EXPECT_EQ(5, size.Height) << '"' << c.Text << '"';
    }
}

// Each glyph has an advance of its own (L 4, ß 5, € 6, U+10348 7, the
// replacement 8), so the width says which glyphs a text was read as.
TEST(GlyphTextRenderer, DecodesUtf8AndReplacesWhatIsNotUtf8) {
    GlyphTextRenderer renderer(TinyFont());
    struct Case {
        std::string Bytes;
        int Width;
        const char* Why;
    };
    const Case cases[] = {
        {"L\xC3\x9F\xE2\x82\xAC\xF0\x90\x8D\x88", 4 + 5 + 6 + 7, "one character of each length"},
        {"A", 8, "a character the font lacks"},
        {"\xC3\xA4", 8, "a two-byte character the font lacks"},
        {std::string("L\0L", 3), 4 + 8 + 4, "a zero byte"},
        {"\x9F", 8, "a continuation byte alone"},
        {"\xFF", 8, "a byte that never starts a character"},
        {"\xC3L", 8 + 4, "a lead byte whose continuation is missing"},
        {"\xE2\x82L", 8 + 4, "a three-byte character cut short, read as one"},
        {"\xF0\x90\x8DL", 8 + 4, "a four-byte character cut short, read as one"},
        {"\xE2\x82", 8, "a character cut short by the end"},
        {"\xC0\xAF", 8 + 8, "an overlong '/' in two bytes"},
        {"\xE0\x80\xAF", 8 + 8 + 8, "an overlong '/' in three bytes"},
        {"\xED\xA0\x80", 8 + 8 + 8, "a surrogate"},
        {"\xF4\x90\x80\x80", 8 + 8 + 8 + 8, "a value past U+10FFFF"},
        {"\xC3\x9F\x9F\xC3\x9F", 5 + 8 + 5, "a stray continuation between two characters"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Width, renderer.Measure(c.Bytes).Width) << c.Why;
    }
}

TEST(GlyphTextRenderer, DrawsTheReplacementForBytesThatAreNotUtf8) {
    const Bitmap expected = Picture({
        "###.....#..",
        "#.#.....#..",
        "###.....###",
        "...........",
    });
    EXPECT_TRUE(SameImage(expected, Drawn("\xE2\x82L", 11, 4, 0, -1)));
}

TEST(GlyphTextRenderer, KeepsToTheCanvasClipAndOrigin) {
    const Bitmap whole = Drawn("L\xE2\x82\xAC"
                               "L",
                               24, 8, 10, 2);
    Bitmap clipped = testsupport::Filled(24, 8, Ground);
    // Origin (6, 1) plus the point (4, 1) puts the text at (10, 2), as above;
    // the clip keeps columns 12 to 16 only.
    Canvas canvas(clipped, Rect{12, 0, 17, 8}, 6, 1);
    GlyphTextRenderer(TinyFont())
        .Draw(canvas, 4, 1,
              "L\xE2\x82\xAC"
              "L",
              Ink);
    const Bitmap expected = testsupport::Changed(whole, [](int x, int, Color& colour) {
        const bool outside = x < 12 || x >= 17;
        if (outside) {
            colour = Ground;
        }
        return outside;
    });
    EXPECT_TRUE(SameImage(expected, clipped));
}

TEST(GlyphTextRenderer, RefusesAFontItCannotDrawFrom) {
    // clang-format off
    const Glyph unordered[] = {
        {0x4C, 4, 0, 0, 1, 1, "#"},
        {0x20, 2, 0, 0, 0, 0, ""},
        {0xFFFD, 4, 0, 0, 1, 1, "#"},
    };
    const Glyph repeated[] = {
        {0x4C, 4, 0, 0, 1, 1, "#"},
        {0x4C, 4, 0, 0, 1, 1, "#"},
        {0xFFFD, 4, 0, 0, 1, 1, "#"},
    };
    const Glyph shortPicture[] = {
        {0x4C, 4, 0, 0, 2, 2, "###"},
        {0xFFFD, 4, 0, 0, 1, 1, "#"},
    };
    const Glyph noReplacement[] = {
        {0x4C, 4, 0, 0, 1, 1, "#"},
    };
    // clang-format on
    struct Case {
        GlyphFont Font;
        const char* Why;
    };
    const Case cases[] = {
        {GlyphFont{5, 4, unordered, 0xFFFD}, "glyphs out of order"},
        {GlyphFont{5, 4, repeated, 0xFFFD}, "a code point twice"},
        {GlyphFont{5, 4, shortPicture, 0xFFFD}, "a picture smaller than its size"},
        {GlyphFont{5, 4, noReplacement, 0xFFFD}, "no replacement glyph"},
        {GlyphFont{5, 4, {}, 0xFFFD}, "no glyph at all"},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(GlyphTextRenderer{c.Font}, std::invalid_argument) << c.Why;
    }
}

} // namespace
} // namespace platform
