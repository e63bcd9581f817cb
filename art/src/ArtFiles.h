// Draws every picture of the game and writes the files made from them below
// a source tree: data/*.bmp, art/builtin/BuiltinArt.cpp, the glyphs in
// art/builtin/BuiltinFont.cpp (rasterised from the font file the build names
// in ERZFRONT_ART_FONT), art/icon/erzfront.xpm.
#pragma once

#include <filesystem>

namespace art {

// Writes all files; throws platform::Error or std::filesystem errors when a
// file cannot be written.
void WriteArtFiles(const std::filesystem::path& root);

} // namespace art
