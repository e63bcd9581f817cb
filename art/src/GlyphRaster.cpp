#include "GlyphRaster.h"

#include "platform/Error.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H

#include <algorithm>
#include <cstdio>

namespace art {

const char* const SourceFontFamily = "DejaVu Sans Condensed";

namespace {

// Owns the FreeType library and one face at the game's size.
class Face {
public:
    explicit Face(const std::filesystem::path& file) {
        if (FT_Init_FreeType(&m_library) != 0) {
            throw platform::Error("FreeType kann nicht gestartet werden");
        }
        // The hinting engine is named, so that neither a library default nor
        // FREETYPE_PROPERTIES in the environment changes the pixels.
        FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
        FT_Property_Set(m_library, "truetype", "interpreter-version", &interpreter);
        if (FT_New_Face(m_library, file.string().c_str(), 0, &m_face) != 0) {
            FT_Done_FreeType(m_library);
            throw platform::FileOpenError(file.string());
        }
        if (FT_Set_Pixel_Sizes(m_face, 0, SourceFontPixels) != 0) {
            FT_Done_Face(m_face);
            FT_Done_FreeType(m_library);
            throw platform::Error("Schrift " + file.string() + " hat keine Pixelgröße " +
                                  std::to_string(SourceFontPixels));
        }
    }
    ~Face() {
        FT_Done_Face(m_face);
        FT_Done_FreeType(m_library);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    FT_Face operator->() const { return m_face; }
    FT_Face Get() const { return m_face; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};

std::string FamilyOf(const Face& face) {
    std::string family = face->family_name != nullptr ? face->family_name : "";
    if (face->style_name != nullptr && std::string(face->style_name) != "Book" &&
        std::string(face->style_name) != "Regular") {
        family += std::string(" ") + face->style_name;
    }
    return family;
}

std::string CodeName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

// The glyph hinted and rendered for one bit per pixel, its picture cut to
// the rows and columns that hold ink; `ascent` places it in the line.
RasterGlyph Rasterise(const Face& face, char32_t codePoint, int ascent) {
    const FT_UInt index = FT_Get_Char_Index(face.Get(), codePoint);
    if (index == 0 ||
        FT_Load_Glyph(face.Get(), index,
                      FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) {
        throw platform::Error("Schrift hat kein Zeichen " + CodeName(codePoint));
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    const auto ink = [&bitmap](int column, int row) {
        const unsigned char byte = bitmap.buffer[row * bitmap.pitch + column / 8];
        return (byte >> (7 - column % 8) & 1) != 0;
    };
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    int left = width;
    int right = 0;
    int top = height;
    int bottom = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (ink(column, row)) {
                left = std::min(left, column);
                right = std::max(right, column + 1);
                top = std::min(top, row);
                bottom = std::max(bottom, row + 1);
            }
        }
    }
    RasterGlyph glyph;
    glyph.CodePoint = codePoint;
    glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (left >= right) {
        return glyph; // a blank: no picture at all
    }
    glyph.Left = slot->bitmap_left + left;
    glyph.Top = ascent - slot->bitmap_top + top;
    glyph.Width = right - left;
    glyph.Height = bottom - top;
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) {
            glyph.Pixels += ink(column, row) ? '#' : '.';
        }
    }
    return glyph;
}

std::vector<char32_t> GameCharacters() {
    std::vector<char32_t> characters;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        characters.push_back(c);
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        characters.push_back(c);
    }
    characters.push_back(0xFFFD);
    return characters;
}

} // namespace

RasterFont RasteriseFont(const std::filesystem::path& file) {
    const Face face(file);
    RasterFont font;
    font.Family = FamilyOf(face);
    if (font.Family != SourceFontFamily) {
        throw platform::Error("Schrift " + file.string() + " ist " + font.Family + ", nicht " +
                              SourceFontFamily);
    }
    font.FileName = file.filename().string();
    font.PixelSize = SourceFontPixels;
    // The line runs from the font's ascender to its descender, both rounded
    // outwards to whole pixels, as the hinted metrics give them.
    font.Ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-face->size->metrics.descender >> 6);
    for (const char32_t c : GameCharacters()) {
        font.Glyphs.push_back(Rasterise(face, c, font.Ascent));
    }
    // No glyph may reach past the line: a label sized to one line must hold
    // all of its ink.
    int bottom = font.Ascent + descent;
    for (const RasterGlyph& glyph : font.Glyphs) {
        if (glyph.Height > 0 && glyph.Top < 0) {
            throw platform::Error("Zeichen " + CodeName(glyph.CodePoint) +
                                  " ragt über die Zeile hinaus");
        }
        bottom = std::max(bottom, glyph.Top + glyph.Height);
    }
    font.LineHeight = bottom;
    return font;
}

} // namespace art
