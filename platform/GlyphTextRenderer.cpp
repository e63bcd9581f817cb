#include "platform/GlyphTextRenderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

// Marks a byte sequence that is not UTF-8; no character has this value.
constexpr char32_t NotUtf8 = 0xFFFFFFFF;

// Decodes the UTF-8 character that starts at `at` and moves `at` past it. A
// sequence that is not UTF-8 gives NotUtf8 once for the longest start of it
// that could still have become a character (at least one byte), so that each
// broken character shows as one replacement and the next one is read whole.
// Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
char32_t DecodeUtf8(std::string_view text, std::size_t& at) {
    const auto byteAt = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(at++);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    // The range of the second byte; the lead bytes that could start an
    // overlong form, a surrogate or a value past U+10FFFF narrow it.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return NotUtf8;
    }
    for (int i = 1; i < length; ++i) {
        if (at >= text.size() || byteAt(at) < low || byteAt(at) > high) {
            return NotUtf8;
        }
        codePoint = (codePoint << 6) | (byteAt(at++) & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return codePoint;
}

std::string CodeName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

bool ByCodePoint(const Glyph& glyph, char32_t codePoint) {
    return glyph.CodePoint < codePoint;
}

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
    m_replacement = &*found;
}

const Glyph& GlyphTextRenderer::GlyphOf(char32_t codePoint) const {
    const auto found =
        std::lower_bound(m_font.Glyphs.begin(), m_font.Glyphs.end(), codePoint, ByCodePoint);
    return found != m_font.Glyphs.end() && found->CodePoint == codePoint ? *found : *m_replacement;
}

const Glyph& GlyphTextRenderer::NextGlyph(std::string_view text, std::size_t& at) const {
    const char32_t codePoint = DecodeUtf8(text, at);
    return codePoint == NotUtf8 ? *m_replacement : GlyphOf(codePoint);
}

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
