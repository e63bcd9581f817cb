// A picture in memory: width × height pixels of 32 bits, white when new.
#pragma once

#include "platform/Color.h"

#include <vector>

namespace platform {

class Bitmap {
public:
    Bitmap() = default;
    // A white bitmap. Negative sizes count as 0.
    Bitmap(int width, int height);
    // A new bitmap of one colour.
    Bitmap(int width, int height, Color fill);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    Rect Bounds() const { return Rect{0, 0, m_width, m_height}; }

    // Resizing keeps the pixels inside both the old and the new extent and
    // makes every other pixel white. A dimension already at the asked size is
    // left alone.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);

    // Pixel access. Reading outside gives black; writing outside does nothing.
    Color Pixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);

    // Direct row access for the drawing code; y must lie inside.
    Color* Row(int y) { return m_pixels.data() + static_cast<std::size_t>(y) * m_width; }
    const Color* Row(int y) const {
        return m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    }

    // The key colour of a transparent drawing: the bottom-left pixel, or white
    // for an empty bitmap.
    Color BottomLeft() const;

    void Fill(Color color);

    bool operator==(const Bitmap&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

} // namespace platform
