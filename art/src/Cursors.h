// The six placement cursors: each shows the building that the next click
// places, with its top-left corner at the click point.
#pragma once

#include "Picture.h"

#include <vector>

namespace art {

struct CursorPicture {
    Picture Image;
    int HotX = 0;
    int HotY = 0;
};

// In the order of the game's cursor resources: HQ, EN, PAN, HUB, MELA, Mauer.
std::vector<CursorPicture> DrawCursors();

} // namespace art
