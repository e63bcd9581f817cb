#include "PictureDiff.h"

#include <algorithm>
#include <cstdio>

namespace e2e {

namespace {

std::string Hex(platform::Color colour) {
    char text[16];
    std::snprintf(text, sizeof text, "#%06X", colour);
    return text;
}

} // namespace

std::string DescribeDifference(const platform::Bitmap& expected, const platform::Bitmap& actual) {
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        return "sizes differ: expected " + std::to_string(expected.Width()) + " x " +
               std::to_string(expected.Height()) + ", got " + std::to_string(actual.Width()) +
               " x " + std::to_string(actual.Height());
    }
    long count = 0;
    platform::Rect box{expected.Width(), expected.Height(), 0, 0};
    std::string first;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            if (expected.Pixel(x, y) == actual.Pixel(x, y)) {
                continue;
            }
            if (count++ == 0) {
                first = "first at (" + std::to_string(x) + ", " + std::to_string(y) +
                        "): expected " + Hex(expected.Pixel(x, y)) + ", got " +
                        Hex(actual.Pixel(x, y));
            }
            box = platform::Rect{std::min(box.Left, x), std::min(box.Top, y),
                                 std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
        }
    }
    if (count == 0) {
        return "";
    }
    return std::to_string(count) + " pixels differ, all within (" + std::to_string(box.Left) +
           ", " + std::to_string(box.Top) + ") to (" + std::to_string(box.Right - 1) + ", " +
           std::to_string(box.Bottom - 1) + "); " + first;
}

} // namespace e2e
