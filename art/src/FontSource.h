// Writes the C++ source that builds the game's glyphs into the program:
// art/builtin/BuiltinFont.cpp.
#pragma once

#include "GlyphRaster.h"

#include <string>

namespace art {

// The whole text of BuiltinFont.cpp, laid out as clang-format would leave it;
// each glyph's picture stands as rows of '#' and '.', one row a line.
std::string BuiltinFontSource(const RasterFont& font);

} // namespace art
