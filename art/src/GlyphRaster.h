// Rasterises the game's glyphs from an outline font with FreeType: hinted for
// one bit per pixel at a fixed pixel size, as the game draws them at 1:1.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace art {

struct RasterGlyph {
    char32_t CodePoint = 0;
    int Advance = 0;
    int Left = 0; // from the pen
    int Top = 0;  // from the line's top
    int Width = 0;
    int Height = 0;
    std::string Pixels; // row by row, '#' ink and '.' none
};

struct RasterFont {
    std::string Family; // as the font file names itself, e.g. "DejaVu Sans Condensed"
    std::string FileName;
    int PixelSize = 0;
    int LineHeight = 0;
    int Ascent = 0;
    std::vector<RasterGlyph> Glyphs; // ascending by code point
};

// The font file the game's glyphs come from, its size in pixels (8 points
// at 96 dots per inch) and the family it must hold.
extern const char* const SourceFontFamily;
constexpr int SourceFontPixels = 11;

// Every printable character of Latin-1 (U+0020 to U+007E and U+00A0 to
// U+00FF) and the replacement character U+FFFD. Throws platform::Error when
// the file cannot be read, holds another family or lacks one of them.
RasterFont RasteriseFont(const std::filesystem::path& file);

} // namespace art
