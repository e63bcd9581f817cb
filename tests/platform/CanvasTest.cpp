// Tests of the pixel-exact drawing operations of Canvas.
#include "platform/Canvas.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

using testsupport::Changed;
using testsupport::SameImage;

// A bitmap whose every pixel has its own colour, none of them white or black.
Bitmap Pattern(int width, int height, int salt = 0) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Red tells the column and green the row, so a pixel copied from the wrong place shows
            // up; pixel (2, 1) is (24, 17, 0x40). The salt moves blue alone, so that two small
            // patterns with different salts share no colour.
            bitmap.SetPixel(x, y, Rgb(10 + x * 7, 10 + y * 7, 0x40 + salt));
        }
    }
    return bitmap;
}

// Walks the area of `a` and reads `b` at the same places, so both pictures must have the same
// size. Each comparison adds 0 or 1.
int CountDifferent(const Bitmap& a, const Bitmap& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            count += a.Pixel(x, y) != b.Pixel(x, y);
        }
    }
    return count;
}

TEST(CanvasDraw, OpaqueCopiesTheSourceClippedToTheTarget) {
    const Bitmap source = Pattern(3, 2);
    const struct {
        // The first two places hold the whole source. At (-1, -1) only its pixels (1, 1) and (2,
        // 1) land, in the top row; (3, 4) and (-2, 3) cut it at the other edges. The last three
        // lie just past the right, top and left edges and must draw nothing.
        int x, y;
    } places[] = {{1, 1}, {0, 0}, {-1, -1}, {3, 4}, {-2, 3}, {5, 0}, {0, -2}, {-3, 2}};
    for (const auto& at : places) {
        Bitmap target(5, 5);
        Canvas canvas(target);
        canvas.Draw(at.x, at.y, source);
        // The expected picture starts from an equal fresh bitmap, so the test does not depend on
        // the colour a new bitmap holds.
        const Bitmap expected = Changed(Bitmap(5, 5), [&](int x, int y, Color& c) {
            const int sx = x - at.x, sy = y - at.y;
            if (sx < 0 || sy < 0 || sx >= 3 || sy >= 2) {
                return false;
            }
            c = source.Pixel(sx, sy);
            return true;
        });
        EXPECT_TRUE(SameImage(expected, target)) << "drawn at " << at.x << "," << at.y;
    }
}

TEST(CanvasDraw, KeyColourIsTheSourcesBottomLeftPixel) {
    // The top-left pixel is white and must be drawn: only red is the key.
    Bitmap source(3, 3);
    source.SetPixel(0, 0, colors::White);
    source.SetPixel(1, 0, colors::Red);
    source.SetPixel(2, 0, colors::Blue);
    source.SetPixel(0, 1, Rgb(254, 0, 0)); // close to the key, but not it
    source.SetPixel(1, 1, colors::Red);
    source.SetPixel(2, 1, colors::Yellow);
    // This pixel sets the key, so the red ones at (1, 0), (1, 1) and (2, 2) become holes along
    // with it.
    source.SetPixel(0, 2, colors::Red);
    source.SetPixel(1, 2, colors::Aqua);
    source.SetPixel(2, 2, colors::Red);
    const Bitmap before = Pattern(4, 4);
    Bitmap target = before;
    Canvas(target).Draw(1, 1, source, DrawMode::KeyColour);
    // The source lands at 1..3 × 1..3, so row 0 and column 0 of the target keep their colours
    // whatever the key is.
    const Bitmap expected = Changed(before, [&](int x, int y, Color& c) {
        const Color s = source.Pixel(x - 1, y - 1);
        if (x < 1 || y < 1 || s == colors::Red) {
            return false;
        }
        c = s;
        return true;
    });
    EXPECT_TRUE(SameImage(expected, target));
}

TEST(CanvasDraw, KeyColourDrawClipsAtEveryEdge) {
    Bitmap source = Pattern(4, 4);
    // A second pixel in the key colour, away from the corner. With x = -1 the corner pixel (0, 3)
    // is clipped away while this one lands at (1, 0) and must still be a hole: the key comes from
    // the whole source, not from its visible part.
    source.SetPixel(2, 1, source.BottomLeft());
    // Moves the source along the diagonal, from just past the top-left corner (-4) to just past
    // the bottom-right one (3); nothing lands at either end.
    for (int x = -4; x <= 3; ++x) {
        Bitmap target(3, 3);
        Canvas(target).Draw(x, x, source, DrawMode::KeyColour);
        const Bitmap expected = Changed(Bitmap(3, 3), [&](int tx, int ty, Color& c) {
            const int sx = tx - x, sy = ty - x;
            if (sx < 0 || sy < 0 || sx >= 4 || sy >= 4 || (sx == 2 && sy == 1) ||
                (sx == 0 && sy == 3)) {
                return false;
            }
            c = source.Pixel(sx, sy);
            return true;
        });
        EXPECT_TRUE(SameImage(expected, target)) << "drawn at " << x << "," << x;
    }
}

TEST(CanvasDraw, OntoItselfReadsTheOriginalPixels) {
    const Bitmap before = Pattern(4, 4);
    Bitmap target = before;
    // Copying in place from the top left would write (0, 0) over (1, 1) before (1, 1) is read for
    // (2, 2), smearing one colour down the diagonal. The expected picture therefore reads from
    // `before`, a separate copy.
    Canvas(target).Draw(1, 1, target);
    const Bitmap expected = Changed(before, [&](int x, int y, Color& c) {
        if (x < 1 || y < 1) {
            return false;
        }
        c = before.Pixel(x - 1, y - 1);
        return true;
    });
    EXPECT_TRUE(SameImage(expected, target));
}

TEST(CanvasDraw, HugeCoordinatesDrawNothingAndDoNotOverflow) {
    const Bitmap source = Pattern(3, 3);
    Bitmap target(4, 4);
    Canvas shifted(target, Rect{0, 0, 4, 4}, INT_MAX, INT_MAX);
    // INT_MAX + INT_MAX does not fit an int. A sum wrapped to 32 bits would be -2 and would
    // wrongly put source pixel (2, 2) at (0, 0).
    shifted.Draw(INT_MAX, INT_MAX, source);
    shifted.Draw(INT_MIN, INT_MIN, source); // INT_MIN + INT_MAX = -1: one pixel lands
    // Here the point itself fits, but adding the source's height of 3 to y passes INT_MAX.
    Canvas(target).Draw(INT_MIN, INT_MAX - 1, source);
    // Only the draw at (-1, -1) shows: source pixels 1..2 × 1..2 land on target pixels 0..1 ×
    // 0..1.
    const Bitmap expected = Changed(Bitmap(4, 4), [&](int x, int y, Color& c) {
        if (x > 1 || y > 1) {
            return false;
        }
        c = source.Pixel(x + 1, y + 1);
        return true;
    });
    EXPECT_TRUE(SameImage(expected, target));
}

TEST(CanvasClip, OriginShiftsAndClipLimitsEveryOperation) {
    // Target coordinates = canvas coordinates + (3, 1); only 2..5 × 2..5 may change.
    const Bitmap before = Pattern(8, 8);
    const Rect clip{2, 2, 6, 6};
    const Bitmap source = Pattern(3, 3, 0x40);
    const auto inClip = [&](int x, int y) { return clip.Contains(x, y); };

    Bitmap target = before;
    Canvas canvas(target, clip, 3, 1);
    canvas.Draw(-2, 0, source); // lands at 1..3 × 1..3
    // The clip cuts off the source's first row and column, which would land on row 1 and column 1,
    // so 2..3 × 2..3 is left to change.
    Bitmap expected = Changed(before, [&](int x, int y, Color& c) {
        if (!inClip(x, y) || x > 3 || y > 3) {
            return false;
        }
        c = source.Pixel(x - 1, y - 1);
        return true;
    });
    EXPECT_TRUE(SameImage(expected, target)) << "Draw";

    canvas.GetBrush().Colour = colors::Blue;
    canvas.FillRect(Rect{0, 3, 10, 10}); // lands at 3..12 × 4..10
    // Builds on the picture expected so far, so each step also checks that the earlier drawing is
    // still there. The colour is set for every pixel, but only a true result makes it count; the
    // clip leaves 3..5 × 4..5.
    expected = Changed(expected, [&](int x, int y, Color& c) {
        c = colors::Blue;
        return inClip(x, y) && x >= 3 && y >= 4;
    });
    EXPECT_TRUE(SameImage(expected, target)) << "FillRect";

    canvas.SetPixel(-1, 1, colors::Red); // (2, 2): inside
    canvas.SetPixel(-2, 1, colors::Red); // (1, 2): outside the clip
    canvas.SetPixel(3, 5, colors::Red);  // (6, 6): outside the clip
    expected.SetPixel(2, 2, colors::Red);
    EXPECT_TRUE(SameImage(expected, target)) << "SetPixel";
    EXPECT_EQ(colors::Red, canvas.Pixel(-1, 1));
    // The target's own pixel at (1, 2) is a pattern colour, not black, so this tells a clipped
    // read from a plain one.
    EXPECT_EQ(colors::Black, canvas.Pixel(-2, 1)) << "reading outside the clip";
    EXPECT_EQ(target.Pixel(5, 5), canvas.Pixel(2, 4));
}

TEST(CanvasClip, FollowsTheTargetWhenItIsResized) {
    Bitmap target;
    Canvas canvas(target);
    // Over an empty bitmap there is no pixel to set, and the call must simply do nothing.
    canvas.SetPixel(0, 0, colors::Red);
    EXPECT_EQ(Rect{}, canvas.Clip());
    target.SetSize(3, 2);
    // The same canvas now covers the new size, so the bounds have to be taken from the target at
    // each use, not kept from construction.
    EXPECT_EQ((Rect{0, 0, 3, 2}), canvas.Clip());
    canvas.SetPixel(2, 1, colors::Red);
    EXPECT_EQ(colors::Red, target.Pixel(2, 1));

    Canvas clipped(target, Rect{1, -5, 50, 50}, 0, 0);
    // A given clip rectangle is cut down to the target's 3 × 2 pixels: the top rises from -5 to 0,
    // and the right and bottom drop from 50 to 3 and 2.
    EXPECT_EQ((Rect{1, 0, 3, 2}), clipped.Clip());
}

// Counts the pixels a Not-mode outline inverts, and checks that drawing it
// again restores the image.
int InvertedByOutline(int l, int t, int r, int b, int size = 200) {
    // A pixel inverted twice within one outline would look untouched and be missing from the
    // count, so the count shows whether corners and thin rectangles are visited once. It must be
    // taken before the second outline, which undoes the first. The clear brush keeps the inside
    // out of it.
    const Bitmap before = Pattern(size, size);
    Bitmap target = before;
    Canvas canvas(target);
    canvas.GetPen().Mode = PenMode::Not;
    canvas.GetBrush().Style = BrushStyle::Clear;
    canvas.Rectangle(l, t, r, b);
    const int count = CountDifferent(before, target);
    canvas.Rectangle(l, t, r, b);
    EXPECT_TRUE(SameImage(before, target))
        << "second outline " << l << "," << t << "," << r << "," << b << " must restore the image";
    return count;
}

TEST(CanvasRectangle, NotOutlineInvertsEachPixelOnce) {
    const struct {
        int l, t, r, b, inverted;
    } cases[] = {
        {100, 100, 130, 130, 116}, // 2 × 30 + 2 × 28
        {5, 5, 6, 6, 1},           // a single pixel
        {5, 5, 6, 12, 7},          // one column
        {5, 5, 12, 6, 7},          // one row
        {5, 5, 7, 7, 4},
        {5, 5, 8, 8, 8},
        {5, 5, 5, 9, 0},
        {5, 5, 9, 5, 0},
        {9, 5, 5, 9, 0},
        {5, 9, 9, 5, 0},
        {0, 0, 0, 0, 0},
        {-5, -5, 3, 3, 5},                       // only the bottom-right corner shows
        {190, 195, 210, 205, 14},                // the top row and left column show
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0}, // the outline lies outside
    };
    // Right and bottom are exclusive. The rectangle from -5 to 3 ends on row and column 2, the
    // last of a 3 × 3 picture, which gives 3 + 3 - 1 = 5 pixels. The one at (190, 195) shows 10
    // pixels of its top row and 5 of its left column, sharing a corner: 14.
    for (const auto& c : cases) {
        const int size = c.l == -5 ? 3 : 200;
        EXPECT_EQ(c.inverted, InvertedByOutline(c.l, c.t, c.r, c.b, size))
            << "rectangle " << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

TEST(CanvasRectangle, NotOutlineInvertsExactlyTheBorderPixels) {
    const Bitmap before = Pattern(8, 7);
    Bitmap target = before;
    Canvas canvas(target, Rect{0, 0, 8, 7}, 1, 1);
    canvas.GetPen().Mode = PenMode::Not;
    canvas.GetPen().Colour = colors::Red; // ignored in Not mode
    canvas.GetBrush().Style = BrushStyle::Clear;
    canvas.Rectangle(0, 1, 5, 5); // target columns 1..5, rows 2..5
    const Bitmap expected = Changed(before, [](int x, int y, Color& c) {
        const bool border = (x == 1 || x == 5) && y >= 2 && y <= 5;
        const bool edge = (y == 2 || y == 5) && x >= 1 && x <= 5;
        // `c` comes in with the pixel's present colour, so it can be inverted before the result
        // decides whether the change is kept. A corner satisfies both conditions but is still
        // inverted once.
        c = Inverted(c);
        return border || edge;
    });
    EXPECT_TRUE(SameImage(expected, target));
}

TEST(CanvasRectangle, CopyPenAndBrushStyles) {
    // The outline must look the same with both brushes; only the inside, 2..4 × 2..3, depends on
    // the style.
    for (const BrushStyle style : {BrushStyle::Solid, BrushStyle::Clear}) {
        const Bitmap before = Pattern(7, 6);
        Bitmap target = before;
        Canvas canvas(target);
        canvas.GetPen().Colour = colors::Red;
        canvas.GetBrush().Colour = colors::Aqua;
        canvas.GetBrush().Style = style;
        canvas.Rectangle(1, 1, 6, 5);
        const Bitmap expected = Changed(before, [&](int x, int y, Color& c) {
            if (x < 1 || x > 5 || y < 1 || y > 4) {
                return false;
            }
            const bool outline = x == 1 || x == 5 || y == 1 || y == 4;
            if (outline) {
                c = colors::Red;
                return true;
            }
            // With the clear brush this colour is dropped, because the result below is false.
            c = colors::Aqua;
            return style == BrushStyle::Solid;
        });
        EXPECT_TRUE(SameImage(expected, target))
            << (style == BrushStyle::Solid ? "solid brush" : "clear brush");
    }
}

TEST(CanvasRectangle, EmptyRectangleLeavesTheInsideAlone) {
    const Bitmap before = Pattern(6, 6);
    Bitmap target = before;
    Canvas canvas(target);
    canvas.GetBrush().Colour = colors::Aqua;
    // The left edge lies right of the right one. The rectangle counts as empty and its sides are
    // not swapped, which would paint 1..3 × 1..4. The next one has no height. Neither may leave an
    // outline.
    canvas.Rectangle(4, 1, 1, 5);
    canvas.Rectangle(1, 4, 5, 4);
    EXPECT_TRUE(SameImage(before, target));
}

TEST(CanvasCopyRect, SameSizeCopiesOnlyWhatLiesInsideTheSource) {
    const Bitmap source = Pattern(3, 3, 0x30);
    const Bitmap before = Pattern(5, 5);
    Bitmap target = before;
    // The source rectangle hangs over the top-left and bottom-right corners.
    Canvas(target).CopyRect(Rect{0, 0, 5, 5}, source, Rect{-1, -1, 4, 4});
    // Both rectangles are 5 × 5, so nothing is stretched and source pixel (0, 0) lands at (1, 1).
    // The border of the target matches places outside the source and keeps its colours.
    const Bitmap expected = Changed(before, [&](int x, int y, Color& c) {
        if (x < 1 || y < 1 || x > 3 || y > 3) {
            return false;
        }
        c = source.Pixel(x - 1, y - 1);
        return true;
    });
    EXPECT_TRUE(SameImage(expected, target));
}

TEST(CanvasCopyRect, OverlappingCopyWithinOneBitmap) {
    const struct {
        int dx, dy;
    } moves[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, -1}, {2, -1}};
    for (const auto& m : moves) {
        const Bitmap before = Pattern(5, 5);
        Bitmap target = before;
        Canvas(target).CopyRect(Rect{1 + m.dx, 1 + m.dy, 4 + m.dx, 4 + m.dy}, target,
                                Rect{1, 1, 4, 4});
        const Bitmap expected = Changed(before, [&](int x, int y, Color& c) {
            const int sx = x - m.dx, sy = y - m.dy;
            if (sx < 1 || sy < 1 || sx > 3 || sy > 3) {
                return false;
            }
            c = before.Pixel(sx, sy);
            return true;
        });
        EXPECT_TRUE(SameImage(expected, target)) << "moved by " << m.dx << "," << m.dy;
    }
}

TEST(CanvasCopyRect, StretchesByNearestNeighbour) {
    const Bitmap source = Pattern(4, 4);
    Bitmap enlarged(8, 8);
    Canvas(enlarged).CopyRect(Rect{0, 0, 8, 8}, source, Rect{0, 0, 4, 4});
    // Every pixel is replaced, so the expected picture depends on the source alone. Each source
    // pixel becomes a 2 × 2 block; target (5, 3) shows source (2, 1).
    EXPECT_TRUE(SameImage(Changed(enlarged,
                                  [&](int x, int y, Color& c) {
                                      c = source.Pixel(x / 2, y / 2);
                                      return true;
                                  }),
                          enlarged));

    Bitmap reduced(2, 2);
    Canvas(reduced).CopyRect(Rect{0, 0, 2, 2}, source, Rect{0, 0, 4, 4});
    // Halving takes the top-left pixel of each 2 × 2 block and blends nothing: target column 1
    // reads source column 1 * 4 / 2 = 2.
    EXPECT_EQ(source.Pixel(0, 0), reduced.Pixel(0, 0));
    EXPECT_EQ(source.Pixel(2, 0), reduced.Pixel(1, 0));
    EXPECT_EQ(source.Pixel(0, 2), reduced.Pixel(0, 1));
    EXPECT_EQ(source.Pixel(2, 2), reduced.Pixel(1, 1));

    // A stretched source rectangle partly outside the source reads nothing there.
    Bitmap partial(4, 4);
    Canvas(partial).CopyRect(Rect{0, 0, 4, 4}, source, Rect{2, 2, 6, 4});
    const Bitmap expected = Changed(Bitmap(4, 4), [&](int x, int y, Color& c) {
        // The source rectangle is 4 × 2, so only the height is stretched: target (1, 3) reads
        // source (3, 3). Target columns 2 and 3 would read columns 4 and 5, past the source, and
        // stay as they were.
        const int sx = 2 + x, sy = 2 + y / 2;
        if (sx >= 4) {
            return false;
        }
        c = source.Pixel(sx, sy);
        return true;
    });
    EXPECT_TRUE(SameImage(expected, partial));
}

TEST(CanvasCopyRect, EmptyRectanglesCopyNothing) {
    const Bitmap source = Pattern(3, 3, 0x20);
    const Bitmap before = Pattern(3, 3);
    Bitmap target = before;
    Canvas canvas(target);
    // Three kinds of empty follow: a target rectangle without width, a source rectangle whose
    // right lies before its left, and a bitmap without pixels.
    canvas.CopyRect(Rect{0, 0, 0, 3}, source, Rect{0, 0, 3, 3});
    canvas.CopyRect(Rect{0, 0, 3, 3}, source, Rect{3, 0, 0, 3});
    canvas.CopyRect(Rect{0, 0, 3, 3}, Bitmap(), Rect{0, 0, 3, 3});
    // The width of this target rectangle, INT_MAX - INT_MIN, does not fit an int, so the scaling
    // has to work with wider numbers.
    canvas.CopyRect(Rect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, source, Rect{0, 0, 1, 1});
    Bitmap expected = before;
    expected.Fill(source.Pixel(0, 0)); // the last one stretches one pixel over everything
    EXPECT_TRUE(SameImage(expected, target));
}

TEST(CanvasDrawMasked, TrueMaskEntriesLeaveTheTargetAlone) {
    const Bitmap source = Pattern(3, 2, 0x10);
    // Row after row, three entries each. The false ones let source pixels (1, 0), (0, 1) and (1,
    // 1) through, which land at (2, 2), (1, 3) and (2, 3).
    const std::vector<bool> mask = {true, false, true, false, false, true};
    const Bitmap before = Pattern(4, 4);
    Bitmap target = before;
    Canvas(target, Rect{0, 0, 4, 4}, -1, 1).DrawMasked(2, 1, source, mask); // at (1, 2)
    const Bitmap expected = Changed(before, [&](int x, int y, Color& c) {
        const int sx = x - 1, sy = y - 2;
        // The range checks come first because they keep the mask index within its six entries.
        if (sx < 0 || sy < 0 || sx >= 3 || sy >= 2 || mask[sy * 3 + sx]) {
            return false;
        }
        c = source.Pixel(sx, sy);
        return true;
    });
    EXPECT_TRUE(SameImage(expected, target));
}

} // namespace
} // namespace platform
