// Tests of drawing pictures of an image list through their masks.
#include "platform/ImageList.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using testsupport::Filled;

// The colours of a bitmap, top row first, as text for readable failures.
std::string Rows(const Bitmap& bitmap) {
    std::string text;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const Color c = bitmap.Pixel(x, y);
            text += c == colors::Red     ? 'R'
                    : c == colors::Blue  ? 'B'
                    : c == colors::White ? '.'
                                         : '?';
        }
        text += '\n';
    }
    return text;
}

TEST(ImageList, DrawsTheChosenPictureThroughItsMask) {
    ImageList list(2, 2);
    list.Add(Filled(2, 2, colors::Red), {false, true, true, false});
    list.Add(Filled(2, 2, colors::Blue), {false, false, false, true});
    ASSERT_EQ(2, list.Count());

    Bitmap target(4, 3);
    Canvas canvas(target);
    list.Draw(canvas, 0, 0, 0);
    list.Draw(canvas, 2, 1, 1);
    list.Draw(canvas, 2, -1, 0); // clipped: of its bottom row only the right pixel is opaque
    EXPECT_EQ("R..R\n"
              ".RBB\n"
              "..B.\n",
              Rows(target));
}

TEST(ImageList, IndexOutsideTheListDrawsNothing) {
    ImageList list(2, 2);
    list.Add(Filled(2, 2, colors::Red), {false, false, false, false});
    Bitmap target(2, 2);
    Canvas canvas(target);
    for (const int index : {-1, 1, 100}) {
        list.Draw(canvas, 0, 0, index);
        EXPECT_EQ("..\n..\n", Rows(target)) << "index " << index;
    }
}

} // namespace
} // namespace platform
