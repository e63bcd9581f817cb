// A bitmap font as plain data: the line's height and baseline and, for each
// character, how far the pen moves on and which pixels carry ink.
#pragma once

#include <span>
#include <string_view>

namespace platform {

struct Glyph {
    char32_t CodePoint = 0;
    int Advance = 0; // pixels the pen moves to the right after this glyph
    int Left = 0;    // column of the picture's left edge, counted from the pen
    int Top = 0;     // row of the picture's top edge, counted from the line's top
    int Width = 0;
    int Height = 0;
    // Width × Height characters, row by row from the top-left: '#' is ink,
    // any other character leaves the pixel as it is.
    std::string_view Pixels;
};

struct GlyphFont {
    int LineHeight = 0; // pixels from one line's top to the next one's
    int Ascent = 0;     // rows from the line's top down to the baseline
    // Every glyph of the font, in ascending order of code points.
    std::span<const Glyph> Glyphs;
    // The glyph drawn for a character the font lacks and for bytes that are
    // not UTF-8; it must be one of Glyphs.
    char32_t Replacement = 0xFFFD;
};

} // namespace platform
