// The text renderer over a bitmap font: UTF-8 text measured by the glyphs'
// advances and drawn as their ink, without smoothing and without kerning.
#pragma once

#include "platform/GlyphFont.h"
#include "platform/TextRenderer.h"

#include <string_view>

namespace platform {

class GlyphTextRenderer : public TextRenderer {
public:
    // Draws with the font, which must outlive the renderer. Throws
    // std::invalid_argument for a font whose glyphs are out of order, whose
    // pictures do not match their sizes, or that lacks its replacement glyph.
    explicit GlyphTextRenderer(const GlyphFont& font);

    // A character the font lacks, and every byte sequence that is not UTF-8,
    // takes the replacement glyph's place.
    TextSize Measure(const std::string& utf8) override;
    void Draw(Canvas& canvas, int x, int y, const std::string& utf8, Color colour) override;

private:
    const Glyph& GlyphOf(char32_t codePoint) const;
    // The glyph of the character that starts at `at`; moves `at` past it.
    const Glyph& NextGlyph(std::string_view text, std::size_t& at) const;

    GlyphFont m_font;
    const Glyph* m_replacement = nullptr;
};

} // namespace platform
