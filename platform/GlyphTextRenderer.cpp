/*
 * Turns UTF-8 text into glyphs of a bitmap font, to add up its width or to paint its ink. The
 * constructor checks the font first, because GlyphOf finds glyphs by binary search and Draw
 * indexes the pictures without further tests. Measure and Draw both step through the text with
 * NextGlyph, so the measured width is the distance the pen moves.
 */
#include "platform/GlyphTextRenderer.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

std::string CodeName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

bool ByCodePoint(const Glyph& glyph, char32_t codePoint) {
    return glyph.CodePoint < codePoint;
}

// Code points must rise strictly, so duplicates are refused as well. Negative sizes are tested
// before the product, where the cast would turn them into huge numbers; a 5 × 7 picture needs
// exactly 35 characters.
void CheckFont(const GlyphFont& font) {
    for (std::size_t i = 0; i < font.Glyphs.size(); ++i) {
        const Glyph& glyph = font.Glyphs[i];
        if (i > 0 && font.Glyphs[i - 1].CodePoint >= glyph.CodePoint) {
            throw std::invalid_argument("glyphs out of order at " + CodeName(glyph.CodePoint));
        }
        if (glyph.Width < 0 || glyph.Height < 0 ||
            glyph.Pixels.size() != static_cast<std::size_t>(glyph.Width) * glyph.Height) {
            throw std::invalid_argument("glyph picture of the wrong size at " +
                                        CodeName(glyph.CodePoint));
        }
    }
}

} // namespace

GlyphTextRenderer::GlyphTextRenderer(const GlyphFont& font) : m_font(font) {
    CheckFont(m_font);
    const auto found = std::lower_bound(m_font.Glyphs.begin(), m_font.Glyphs.end(),
                                        m_font.Replacement, ByCodePoint);
    if (found == m_font.Glyphs.end() || found->CodePoint != m_font.Replacement) {
        throw std::invalid_argument("the font lacks its replacement glyph");
    }
    // Points into the glyph array that the font's span refers to, not into this object, which is
    // why that array has to stay alive.
    m_replacement = &*found;
}

const Glyph& GlyphTextRenderer::GlyphOf(char32_t codePoint) const {
    const auto found =
        std::lower_bound(m_font.Glyphs.begin(), m_font.Glyphs.end(), codePoint, ByCodePoint);
    return found != m_font.Glyphs.end() && found->CodePoint == codePoint ? *found : *m_replacement;
}

const Glyph& GlyphTextRenderer::NextGlyph(std::string_view text, std::size_t& at) const {
    // An ill-formed sequence shows as one replacement for its maximal subpart.
    const Utf8Character c = DecodeUtf8(text, at);
    at += c.Length;
    return c.WellFormed ? GlyphOf(c.CodePoint) : *m_replacement;
}

// An empty text is 0 wide but still one line high. A line break is looked up as a glyph like any
// other character.
TextSize GlyphTextRenderer::Measure(const std::string& utf8) {
    TextSize size{0, m_font.LineHeight};
    for (std::size_t at = 0; at < utf8.size();) {
        size.Width += NextGlyph(utf8, at).Advance;
    }
    return size;
}

void GlyphTextRenderer::Draw(Canvas& canvas, int x, int y, const std::string& utf8, Color colour) {
    int pen = x;
    for (std::size_t at = 0; at < utf8.size();) {
        const Glyph& glyph = NextGlyph(utf8, at);
        for (int row = 0; row < glyph.Height; ++row) {
            for (int column = 0; column < glyph.Width; ++column) {
                if (glyph.Pixels[static_cast<std::size_t>(row) * glyph.Width + column] == '#') {
                    canvas.SetPixel(pen + glyph.Left + column, y + glyph.Top + row, colour);
                }
            }
        }
        pen += glyph.Advance;
    }
}

} // namespace platform
