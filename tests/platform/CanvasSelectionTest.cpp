// Tests of drawing a picture through a prepared word mask, as image lists draw:
// every drawing is compared pixel by pixel with the same drawing done one
// pixel at a time.
#include "platform/Canvas.h"
#include "platform/ImageList.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

using testsupport::SameImage;

// A picture whose pixels differ from each other and from any target pixel,
// with black and white among them, so that no colour can pass for a hole.
Bitmap Picture(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y, Rgb(0x20 + x * 9, 0x20 + y * 9, 0x80));
        }
    }
    bitmap.SetPixel(0, 0, colors::Black);
    bitmap.SetPixel(width - 1, height - 1, colors::White);
    return bitmap;
}

// What the target holds before drawing: its own colours, none of the picture's.
Bitmap Background(int width, int height) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.SetPixel(x, y, Rgb(0x30 + x * 11, 0x30 + y * 11, 0x33));
        }
    }
    return bitmap;
}

// A mask written as text, row after row: '#' leaves the target alone, '.'
// draws; any other character only separates rows for the reader.
std::vector<bool> MaskOf(const std::string& text) {
    std::vector<bool> mask;
    for (const char c : text) {
        if (c == '#' || c == '.') {
            mask.push_back(c == '#');
        }
    }
    return mask;
}

// One drawing: a picture of the given size through the mask, at (X, Y) on a
// canvas over a target of the given size. Without a clip rectangle the canvas
// covers the whole target and has no origin.
struct Case {
    const char* Name;
    int PictureWidth;
    int PictureHeight;
    const char* Mask;
    int TargetWidth;
    int TargetHeight;
    int X;
    int Y;
    std::optional<Rect> Clip = std::nullopt;
    int OriginX = 0;
    int OriginY = 0;
};

// The drawing done the plain way: every picture pixel not marked in the mask
// (or past its end) that lands inside the clip and the target replaces the
// target pixel.
Bitmap DrawnPixelByPixel(const Bitmap& before, const Case& c, const Bitmap& picture,
                         const std::vector<bool>& mask) {
    Bitmap result = before;
    const Rect clip = c.Clip ? Intersect(*c.Clip, before.Bounds()) : before.Bounds();
    for (int sy = 0; sy < picture.Height(); ++sy) {
        for (int sx = 0; sx < picture.Width(); ++sx) {
            const std::size_t index = static_cast<std::size_t>(sy) * picture.Width() + sx;
            const std::int64_t tx = std::int64_t{c.X} + c.OriginX + sx;
            const std::int64_t ty = std::int64_t{c.Y} + c.OriginY + sy;
            const bool inside =
                tx >= clip.Left && tx < clip.Right && ty >= clip.Top && ty < clip.Bottom;
            if (inside && (index >= mask.size() || !mask[index])) {
                result.SetPixel(static_cast<int>(tx), static_cast<int>(ty), picture.Pixel(sx, sy));
            }
        }
    }
    return result;
}

enum class Way { Selected, ImageList, Masked };

const char* NameOf(Way way) {
    switch (way) {
    case Way::Selected:
        return "DrawSelected";
    case Way::ImageList:
        return "ImageList::Draw";
    case Way::Masked:
        return "DrawMasked";
    }
    return "?";
}

Bitmap Drawn(Way way, const Bitmap& before, const Case& c, const Bitmap& picture,
             const std::vector<bool>& mask) {
    Bitmap target = before;
    Canvas canvas = c.Clip ? Canvas(target, *c.Clip, c.OriginX, c.OriginY) : Canvas(target);
    switch (way) {
    case Way::Selected:
        canvas.DrawSelected(c.X, c.Y, picture, Canvas::SelectionOf(mask));
        break;
    case Way::ImageList: {
        ImageList list(picture.Width(), picture.Height());
        list.Add(picture, mask);
        list.Draw(canvas, c.X, c.Y, 0);
        break;
    }
    case Way::Masked:
        canvas.DrawMasked(c.X, c.Y, picture, mask);
        break;
    }
    return target;
}

// Draws the case every way the window layer offers and compares each with
// the plain drawing; returns what DrawSelected drew.
Bitmap ExpectDrawnAsPixelByPixel(const Case& c) {
    const Bitmap picture = Picture(c.PictureWidth, c.PictureHeight);
    const Bitmap before = Background(c.TargetWidth, c.TargetHeight);
    const std::vector<bool> mask = MaskOf(c.Mask);
    const Bitmap expected = DrawnPixelByPixel(before, c, picture, mask);
    for (const Way way : {Way::Selected, Way::ImageList, Way::Masked}) {
        EXPECT_TRUE(SameImage(expected, Drawn(way, before, c, picture, mask)))
            << c.Name << ", drawn by " << NameOf(way);
    }
    return Drawn(Way::Selected, before, c, picture, mask);
}

TEST(CanvasSelection, PixelsPastTheEndOfAShorterMaskAreDrawn) {
    const Case cases[] = {
        {"empty mask", 3, 3, "", 4, 4, 1, 0},
        {"ends inside a row", 3, 3, "#.#|.#", 4, 4, 0, 1},
        {"ends at the end of a row", 3, 3, "#.#|.#.", 4, 4, 1, 1},
        {"ends after the first picture pixel", 3, 3, "#", 3, 3, 0, 0},
        // Clipped on the left: a visible row starts inside or past the mask.
        {"left clip, ends where row 1 turns visible", 3, 3, "##.|#", 3, 3, -1, 0},
        {"left clip, ends inside the visible part", 3, 3, "##.|##", 3, 3, -1, 0},
        // Clipped at the top: the mask ends in a row that is not drawn.
        {"top clip, ends in the hidden row", 3, 3, "#.#", 4, 2, 0, -1},
        {"top clip, ends in the first visible row", 3, 3, "...|#", 4, 2, 1, -1},
        // Rows long enough for the vectorised row kernel and its remainder.
        {"wide picture, ends inside the last row", 19, 2, "#.##.#..#.###..#.#.|#..#.##.", 20, 2, -2,
         0},
        {"wide picture, whole mask", 19, 2, "#.##.#..#.###..#.#.|#..#.##..###.#..#.#", 21, 3, 1, 1},
    };
    for (const Case& c : cases) {
        ExpectDrawnAsPixelByPixel(c);
    }
}

TEST(CanvasSelection, ClipsAtEveryEdgeThroughTheMask) {
    const char* const mask4x2 = "#..#|.##.";
    const char* const mask3x3 = "#.#|...|.##";
    const Case cases[] = {
        {"left edge", 4, 2, mask4x2, 3, 3, -1, 0},
        {"right edge", 4, 2, mask4x2, 3, 3, 1, 1},
        {"top edge", 4, 2, mask4x2, 3, 3, 0, -1},
        {"bottom edge", 4, 2, mask4x2, 3, 3, 0, 2},
        {"top-left corner", 4, 2, mask4x2, 3, 3, -2, -1},
        {"bottom-right corner", 4, 2, mask4x2, 3, 3, 2, 2},
        {"left and right at once", 4, 2, mask4x2, 3, 3, -1, 1},
        {"top and bottom at once", 3, 3, mask3x3, 4, 2, 1, -1},
        {"just past the right edge", 4, 2, mask4x2, 3, 3, 3, 0},
        {"just past the bottom edge", 3, 3, mask3x3, 4, 2, 0, 2},
        {"clip rectangle inside the target", 3, 3, mask3x3, 4, 2, 0, -1, Rect{1, 0, 3, 2}},
        {"clip rectangle and origin", 3, 3, mask3x3, 4, 2, 0, 1, Rect{0, 1, 4, 2}, 1, -1},
        {"clip rectangle larger than the target", 4, 2, mask4x2, 3, 3, 1, 2, Rect{-2, -2, 9, 9}},
        {"empty clip rectangle", 3, 3, mask3x3, 4, 2, 0, 0, Rect{2, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        ExpectDrawnAsPixelByPixel(c);
    }
}

TEST(CanvasSelection, FullyTransparentAndFullyOpaquePictures) {
    const Case transparent[] = {
        {"transparent, on the target", 3, 3, "###|###|###", 3, 3, 0, 0},
        {"transparent, clipped", 3, 3, "###|###|###", 4, 2, 1, -1},
        {"transparent, with clip and origin", 4, 2, "####|####", 4, 2, 0, 0, Rect{1, 0, 4, 2}, -1,
         1},
    };
    for (const Case& c : transparent) {
        EXPECT_TRUE(
            SameImage(Background(c.TargetWidth, c.TargetHeight), ExpectDrawnAsPixelByPixel(c)))
            << c.Name;
    }
    const Case opaque[] = {
        {"opaque, on the target", 3, 3, "...|...|...", 3, 3, 0, 0},
        {"opaque, clipped", 3, 3, "...|...|...", 4, 2, 1, -1},
        {"opaque, with clip and origin", 4, 2, "....|....", 4, 2, 0, 0, Rect{1, 0, 4, 2}, -1, 1},
    };
    for (const Case& c : opaque) {
        // A mask that draws every pixel draws what an opaque drawing draws.
        Bitmap expected = Background(c.TargetWidth, c.TargetHeight);
        Canvas canvas = c.Clip ? Canvas(expected, *c.Clip, c.OriginX, c.OriginY) : Canvas(expected);
        canvas.Draw(c.X, c.Y, Picture(c.PictureWidth, c.PictureHeight), DrawMode::Opaque);
        EXPECT_TRUE(SameImage(expected, ExpectDrawnAsPixelByPixel(c))) << c.Name;
    }
}

TEST(CanvasSelection, NegativeAndExtremeCoordinates) {
    const char* const mask3x3 = "#.#|...|.##";
    const Case cases[] = {
        {"only the last picture pixel lands", 3, 3, "...|...|..#", 3, 3, -2, -2},
        {"only the last picture pixel, opaque", 3, 3, "...|...|...", 3, 3, -2, -2},
        {"both negative", 3, 3, mask3x3, 4, 2, -1, -1},
        {"just left of the target", 3, 3, mask3x3, 4, 2, -3, 0},
        {"just above the target", 3, 3, mask3x3, 4, 2, 0, -3},
        {"negative origin", 3, 3, mask3x3, 4, 2, 1, 1, Rect{0, 0, 4, 2}, -2, -1},
        {"negative point, positive origin", 3, 3, mask3x3, 4, 2, -4, -2, Rect{0, 0, 4, 2}, 3, 1},
        {"origin cancels the smallest int", 3, 3, mask3x3, 4, 2, INT_MIN, -1, Rect{0, 0, 4, 2},
         INT_MAX, 0},
        {"smallest int", 3, 3, mask3x3, 4, 2, INT_MIN, INT_MIN},
        {"below the smallest int", 3, 3, mask3x3, 4, 2, INT_MIN, 0, Rect{0, 0, 4, 2}, -1, 0},
        {"past the largest int", 3, 3, mask3x3, 4, 2, INT_MAX - 1, INT_MAX, Rect{0, 0, 4, 2}, 1, 0},
    };
    for (const Case& c : cases) {
        ExpectDrawnAsPixelByPixel(c);
    }
}

TEST(CanvasSelection, OntoItselfReadsTheOriginalPixels) {
    const std::vector<bool> mask = MaskOf("#..#|.##.");
    const std::vector<Color> selection = Canvas::SelectionOf(mask);
    for (const auto& [x, y] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {1, 1}}) {
        const Case c{"onto itself", 4, 2, "", 4, 2, x, y};
        const Bitmap original = Picture(4, 2);
        const Bitmap expected = DrawnPixelByPixel(original, c, original, mask);
        Bitmap bitmap = original;
        Canvas(bitmap).DrawSelected(x, y, bitmap, selection);
        EXPECT_TRUE(SameImage(expected, bitmap)) << "drawn at " << x << "," << y;
    }
}

} // namespace
} // namespace platform
