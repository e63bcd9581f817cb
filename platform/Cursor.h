// A colour mouse cursor: a picture, its transparent pixels and its hotspot.
#pragma once

#include "platform/Bitmap.h"

#include <vector>

namespace platform {

struct CursorImage {
    Bitmap Picture;
    std::vector<bool> Transparent; // row-major, true where the screen shows through
    int HotX = 0;
    int HotY = 0;
};

// The cursor id that means "the system's default arrow".
constexpr int DefaultCursor = 0;

} // namespace platform
