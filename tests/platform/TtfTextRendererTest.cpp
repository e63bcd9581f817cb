// Tests of the SDL2_ttf text renderer: sizes, where glyphs land, blending,
// clipping and repeatability.
#include "platform/TextRenderer.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace platform {
namespace {

using testsupport::Hex;

// Draws short texts onto small bitmaps and checks the result pixel by pixel, so no stored picture
// is needed. One renderer is made before the first test and shared by the suite, while each
// drawing gets a bitmap of its own. Measured sizes feed the later checks: they give the box that
// drawn pixels must stay in. The other tests compare whole drawings with each other or check how
// the two colours mix.
class TtfTextRendererTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_text = CreateTextRenderer(); }
    // Releases the renderer when the suite ends instead of leaving it to the destruction of
    // statics at program exit.
    static void TearDownTestSuite() { s_text.reset(); }

    // The text drawn in the colour onto a bitmap filled with the background.
    static Bitmap Drawn(const std::string& utf8, Color colour, Color background, int x = 4,
                        int y = 3) {
        Bitmap bitmap(80, 20);
        bitmap.Fill(background);
        Canvas canvas(bitmap);
        s_text->Draw(canvas, x, y, utf8, colour);
        return bitmap;
    }

    static std::unique_ptr<TextRenderer> s_text;
};

std::unique_ptr<TextRenderer> TtfTextRendererTest::s_text;

TEST_F(TtfTextRendererTest, MeasuresOneLineOfTheElevenPixelFont) {
    for (const std::string text : {"Energie", "Metall", "ÄÖÜäöüß", "2000", "W"}) {
        const TextSize size = s_text->Measure(text);
        EXPECT_GE(size.Height, 12) << text;
        EXPECT_LE(size.Height, 14) << text;
        EXPECT_GT(size.Width, 0) << text;
        // About 4 to 11 pixels per character at an 11 pixel em.
        const int characters = text == "ÄÖÜäöüß" ? 7 : static_cast<int>(text.size());
        // The umlaut text is counted by hand because size() would give its 14 UTF-8 bytes. With 7
        // characters, it and "Energie" must measure 28 to 77 pixels.
        EXPECT_GE(size.Width, characters * 4) << text;
        EXPECT_LE(size.Width, characters * 11) << text;
    }
    // An empty text has no width but keeps the full line height.
    const TextSize empty = s_text->Measure("");
    EXPECT_EQ(0, empty.Width);
    EXPECT_EQ(s_text->Measure("Energie").Height, empty.Height);
}

TEST_F(TtfTextRendererTest, ReadsUmlautsAsUtf8) {
    // Read as Latin-1, "Ä" would be two glyphs and twice as wide.
    EXPECT_EQ(s_text->Measure("A").Width, s_text->Measure("Ä").Width);
    EXPECT_EQ(s_text->Measure("u").Width, s_text->Measure("ü").Width);
    // Equal widths would also come out if the dots were dropped, so the pixels are compared too.
    const Bitmap plain = Drawn("A", colors::Black, colors::White);
    const Bitmap umlaut = Drawn("Ä", colors::Black, colors::White);
    EXPECT_NE(plain, umlaut) << "the dots of the umlaut are missing";
}

TEST_F(TtfTextRendererTest, ChangesPixelsOnlyInsideTheMeasuredBox) {
    for (const std::string text : {"Energie", "Metall", "ÄÖÜäöüß", "gy"}) {
        const TextSize size = s_text->Measure(text);
        const Bitmap bitmap = Drawn(text, colors::Black, colors::White);
        int changed = 0;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                if (bitmap.Pixel(x, y) == colors::White) {
                    continue;
                }
                ++changed;
                // The box is half-open: a text 35 pixels wide may touch columns 4 to 38, but not
                // 39.
                const bool inside = x >= 4 && x < 4 + size.Width && y >= 3 && y < 3 + size.Height;
                EXPECT_TRUE(inside)
                    << text << ": pixel (" << x << "," << y << ") is " << Hex(bitmap.Pixel(x, y))
                    << ", outside the box of " << size.Width << "x" << size.Height << " at (4,3)";
            }
        }
        // Without this count, a renderer that draws nothing would pass.
        EXPECT_GT(changed, 10) << text;
    }
}

TEST_F(TtfTextRendererTest, BlendsTheTextColourOntoWhatIsThere) {
    // Red and blue share no channel, so any mix of them has green 0 and red + blue = 255, for
    // example 155 + 100. Rounding both channels down would give 254 and fail.
    const Color red = Rgb(255, 0, 0);
    const Bitmap bitmap = Drawn("Metall", colors::Blue, red);
    int solid = 0;
    int mixed = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const Color c = bitmap.Pixel(x, y);
            EXPECT_EQ(0, GreenOf(c)) << "(" << x << "," << y << ") is " << Hex(c);
            EXPECT_EQ(255, RedOf(c) + BlueOf(c)) << "(" << x << "," << y << ") is " << Hex(c);
            solid += c == colors::Blue ? 1 : 0;
            mixed += c != colors::Blue && c != red ? 1 : 0;
        }
    }
    EXPECT_GT(solid, 0) << "no pixel is fully covered by the text colour";
    EXPECT_GT(mixed, 0) << "no edge pixel is blended";
    // Text in the colour of the ground changes nothing.
    EXPECT_EQ(Drawn("", red, red), Drawn("Metall", red, red));
}

TEST_F(TtfTextRendererTest, KeepsToTheCanvasClipAndOrigin) {
    // This unclipped drawing is the reference for the columns inside the clip.
    const Bitmap whole = Drawn("Energie", colors::Black, colors::White, 10, 5);
    Bitmap clipped(80, 20);
    // Origin (6, 2) plus the point (4, 3) puts the text at (10, 5), as above.
    Canvas canvas(clipped, Rect{14, 0, 30, 20}, 6, 2);
    s_text->Draw(canvas, 4, 3, "Energie", colors::Black);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 80; ++x) {
            // The clip is in bitmap coordinates and not moved by the origin; its third number is
            // the right edge, not a width. Columns 14 to 29 must match the reference. The text
            // starts at 10 and is at least 28 wide, so it is cut on both sides.
            const Color expected = x >= 14 && x < 30 ? whole.Pixel(x, y) : colors::White;
            ASSERT_EQ(expected, clipped.Pixel(x, y))
                << "(" << x << "," << y << "): expected " << Hex(expected) << ", actual "
                << Hex(clipped.Pixel(x, y));
        }
    }
}

TEST_F(TtfTextRendererTest, DrawsTheSamePixelsEveryTime) {
    EXPECT_EQ(Drawn("ÄÖÜäöüß Energie", colors::Black, colors::White),
              Drawn("ÄÖÜäöüß Energie", colors::Black, colors::White));
    // A second renderer, as a second backend would make, draws alike.
    std::unique_ptr<TextRenderer> other = CreateTextRenderer();
    // Never filled, yet compared with a drawing on white: a new bitmap has to start out white, as
    // in the clipping test.
    Bitmap bitmap(80, 20);
    Canvas canvas(bitmap);
    // The point (4, 3) must stay equal to the default position in Drawn, or the two bitmaps
    // differ.
    other->Draw(canvas, 4, 3, "Metall", Rgb(0, 255, 255));
    EXPECT_EQ(Drawn("Metall", Rgb(0, 255, 255), colors::White), bitmap);
}

} // namespace
} // namespace platform
