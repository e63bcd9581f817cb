/*
 * Writes a rasterised font as C++ source: a notice, a table with one entry per glyph, and a
 * function that returns the finished font. The glyphs are written in the order in which the font
 * holds them, and their measures are copied unchanged.
 */
#include "FontSource.h"

#include "platform/Utf8.h"

#include <cstdio>

namespace art {

namespace {

std::string Number(int value) {
    return std::to_string(value);
}

// The character as UTF-8, for the comment above its glyph.
std::string Utf8(char32_t c) {
    std::string out;
    platform::AppendUtf8(out, c);
    return out;
}

// The values are positional: code point, advance, left, top, width, height, then the picture.
// Pixels must hold Width * Height characters without separators.
std::string GlyphEntry(const RasterGlyph& glyph) {
    char code[32];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(glyph.CodePoint));
    char value[16];
    std::snprintf(value, sizeof value, "0x%04X", static_cast<unsigned>(glyph.CodePoint));
    // A character that could end a line comment with a backslash, or that
    // would not show, stands in quotes.
    std::string out = std::string("    // ") + code + " '" + Utf8(glyph.CodePoint) + "'\n";
    out += std::string("    {") + value + ", " + Number(glyph.Advance) + ", " + Number(glyph.Left) +
           ", " + Number(glyph.Top) + ", " + Number(glyph.Width) + ", " + Number(glyph.Height) +
           ",";
    // A blank such as the space has no rows, so the loop below would write no string at all; an
    // empty one takes the picture's place.
    if (glyph.Height == 0) {
        return out + " \"\"},\n";
    }
    for (int row = 0; row < glyph.Height; ++row) {
        // With a width of 5, row 2 starts at character 10. No comma stands between the rows, so
        // the compiler joins them into one string again, and only the width tells where a row
        // ends.
        out += "\n     \"" +
               glyph.Pixels.substr(static_cast<std::size_t>(row) * glyph.Width, glyph.Width) + "\"";
    }
    return out + "},\n";
}

} // namespace

std::string BuiltinFontSource(const RasterFont& font) {
    std::string out;
    out += "// The game's glyphs: " + font.Family + " (" + font.FileName + ") at " +
           Number(font.PixelSize) +
           " pixels,\n"
           "// hinted for one bit per pixel. The DejaVu fonts are free under the Bitstream\n"
           "// Vera licence (DejaVu's changes are in the public domain), which allows\n"
           "// shipping glyphs made from them with its notice: licences/DejaVu-Fonts.txt,\n"
           "// installed with the game. Written by the art program (art/src); do not\n"
           "// edit by hand, run erzfront-art again.\n";
    out += "#include \"art/builtin/BuiltinFont.h\"\n\n"
           "namespace art {\n\n"
           "namespace {\n\n"
           "// Each glyph: code point, advance, left and top of its picture from the pen\n"
           "// and the line's top, width and height, and the picture row by row.\n"
           "// clang-format off\n"
           "constexpr platform::Glyph Glyphs[] = {\n";
    for (const RasterGlyph& glyph : font.Glyphs) {
        out += GlyphEntry(glyph);
    }
    // The line height and ascent follow the table, and U+FFFD, the Unicode replacement character,
    // is passed as the last value.
    out += "};\n"
           "// clang-format on\n\n"
           "constexpr platform::GlyphFont Font{" +
           Number(font.LineHeight) + ", " + Number(font.Ascent) +
           ", Glyphs, 0xFFFD};\n\n"
           "} // namespace\n\n"
           "const platform::GlyphFont& BuiltinFont() {\n"
           "    return Font;\n"
           "}\n\n"
           "} // namespace art\n";
    return out;
}

} // namespace art
