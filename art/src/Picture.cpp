/*
 * Stores the pixels row by row in one vector and puts a bounds test in front of each single-pixel
 * read and write, which lets Place and Flatten loop without range checks of their own.
 */
#include "Picture.h"

namespace art {

Picture::Picture(int width, int height, Argb fill)
    : m_width(width), m_height(height),
      m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

Argb Picture::At(int x, int y) const {
    if (!Inside(x, y)) {
        return Clear;
    }
    // With a width of 30, pixel (4, 2) is element 2 * 30 + 4 = 64.
    return m_pixels[static_cast<std::size_t>(y) * m_width + x];
}

void Picture::Set(int x, int y, Argb colour) {
    if (Inside(x, y)) {
        m_pixels[static_cast<std::size_t>(y) * m_width + x] = colour;
    }
}

void Picture::Place(const Picture& top, int x, int y) {
    for (int ty = 0; ty < top.Height(); ++ty) {
        for (int tx = 0; tx < top.Width(); ++tx) {
            const Argb c = top.At(tx, ty);
            if (IsOpaque(c)) {
                Set(x + tx, y + ty, c);
            }
        }
    }
}

platform::Bitmap Picture::Flatten(Argb background) const {
    platform::Bitmap bitmap(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Argb c = At(x, y);
            // The mask drops the top byte, so the bitmap receives just the low 24 bits of colour.
            bitmap.SetPixel(x, y, (IsOpaque(c) ? c : background) & 0x00FFFFFFu);
        }
    }
    return bitmap;
}

} // namespace art
