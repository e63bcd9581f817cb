// Pixel-exact comparison of two pictures of the same size, described for a
// failure message.
#pragma once

#include "platform/Bitmap.h"

#include <string>

namespace e2e {

struct PictureDifference {
    long Count = 0;       // pixels that differ; -1 when the sizes differ
    platform::Rect Where; // the smallest rectangle holding them all
    std::string Text;     // empty when the pictures are equal
};

PictureDifference ComparePictures(const platform::Bitmap& expected, const platform::Bitmap& actual);

} // namespace e2e
