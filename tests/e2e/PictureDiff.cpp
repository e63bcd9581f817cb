/*
 * Counts the pixels in which two pictures differ, bounds them and words the result for a failed
 * test, going through the pictures row by row; equal pictures leave the text empty.
 */
#include "PictureDiff.h"

#include "support/Pictures.h"

namespace e2e {

namespace {

std::string Hex(platform::Color colour) {
    return "#" + testsupport::Hex(colour);
}

std::string Point(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

} // namespace

PictureDifference ComparePictures(const platform::Bitmap& expected,
                                  const platform::Bitmap& actual) {
    PictureDifference difference;
    // The loops below read both pictures within the expected one's bounds, so differing sizes must
    // end here; Where then keeps its default.
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        difference.Count = -1;
        difference.Text = "sizes differ: expected " + Point(expected.Width(), expected.Height()) +
                          ", got " + Point(actual.Width(), actual.Height());
        return difference;
    }
    std::string first;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (expected.Pixel(x, y) == actual.Pixel(x, y)) {
                continue;
            }
            // The count is still 0 only at the first mismatch, the leftmost one in the topmost
            // differing row.
            if (difference.Count++ == 0) {
                first = "first at " + Point(x, y) + ": expected " + Hex(expected.Pixel(x, y)) +
                        ", got " + Hex(actual.Pixel(x, y));
            }
            difference.Where =
                platform::Union(difference.Where, platform::Rect{x, y, x + 1, y + 1});
        }
    }
    if (difference.Count > 0) {
        const platform::Rect& box = difference.Where;
        // Right and Bottom lie one past the last pixel: a lone mismatch at (3, 5) has the box 3,
        // 5, 4, 6 and reads "(3, 5) to (3, 5)".
        difference.Text = std::to_string(difference.Count) + " pixels differ, all within " +
                          Point(box.Left, box.Top) + " to " + Point(box.Right - 1, box.Bottom - 1) +
                          "; " + first;
    }
    return difference;
}

} // namespace e2e
