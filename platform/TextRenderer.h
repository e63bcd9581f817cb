// Draws one line of text into a canvas. The game draws every text from its
// own glyphs (GlyphTextRenderer), the same in every backend and on every
// system, so a snapshot shows exactly what the window shows.
#pragma once

#include "platform/Canvas.h"

#include <string>

namespace platform {

struct TextSize {
    int Width = 0;
    int Height = 0;
};

class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    // Width of the UTF-8 text and the height of one line of the font.
    virtual TextSize Measure(const std::string& utf8) = 0;

    // Draws the text with its top-left corner at (x, y): its glyphs' ink in
    // the colour, every other pixel left as the canvas holds it.
    virtual void Draw(Canvas& canvas, int x, int y, const std::string& utf8, Color colour) = 0;
};

} // namespace platform
