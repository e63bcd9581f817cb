// Writes the C++ source that builds the game's built-in pictures into the
// program: art/builtin/BuiltinArt.cpp.
#pragma once

#include "Cursors.h"
#include "Picture.h"

#include <string>
#include <vector>

namespace art {

struct BuiltinPictures {
    std::vector<CursorPicture> Cursors; // HQ, EN, PAN, HUB, MELA, Mauer
    std::vector<Picture> Units;         // ImageList1
    std::vector<Picture> AltUnits;      // ImageList2
    Picture Energy;
    Picture Metal;
};

// The whole text of BuiltinArt.cpp, laid out as clang-format would leave it.
std::string BuiltinArtSource(const BuiltinPictures& pictures);

} // namespace art
