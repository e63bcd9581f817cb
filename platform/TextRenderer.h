// Rasterises label text into a canvas. The one implementation uses SDL2_ttf
// with DejaVu Sans at 11 pixels (8 points at 96 dpi), in both backends, so a
// snapshot shows exactly what the window shows.
#pragma once

#include "platform/Canvas.h"

#include <memory>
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

    // Draws the text with its top-left corner at (x, y), its glyphs blended
    // onto what the canvas already holds.
    virtual void Draw(Canvas& canvas, int x, int y, const std::string& utf8, Color colour) = 0;
};

// The font found through fontconfig. Throws Error when no font can be loaded.
std::unique_ptr<TextRenderer> CreateTextRenderer();

} // namespace platform
