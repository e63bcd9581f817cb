#include "platform/Bitmap.h"

#include <algorithm>

namespace platform {

Bitmap::Bitmap(int width, int height) : Bitmap(width, height, colors::White) {}

Bitmap::Bitmap(int width, int height, Color fill)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, fill) {}

void Bitmap::SetWidth(int width) {
    SetSize(width, m_height);
}

void Bitmap::SetHeight(int height) {
    SetSize(m_width, height);
}

void Bitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height) {
        return;
    }
    // Resized in place, so that a picture resized back and forth (the scratch
    // picture of the map drawing) neither allocates nor repaints what it keeps.
    const int keepW = std::min(width, m_width);
    const int keepH = std::min(height, m_height);
    const auto offset = [](int y, int stride) { return static_cast<std::size_t>(y) * stride; };
    if (width > m_width) {
        // Wider rows: move them from the last to the first (the first stays),
        // each ending up after where it was, and whiten the new columns.
        m_pixels.resize(std::max(m_pixels.size(), offset(keepH, width)));
        Color* pixels = m_pixels.data();
        for (int y = keepH - 1; y >= 0; --y) {
            if (y > 0) {
                std::copy_backward(pixels + offset(y, m_width), pixels + offset(y, m_width) + keepW,
                                   pixels + offset(y, width) + keepW);
            }
            std::fill(pixels + offset(y, width) + keepW, pixels + offset(y + 1, width),
                      colors::White);
        }
    } else if (width < m_width) {
        // Narrower rows: move them from the second to the last, each ending
        // up before where it was.
        Color* pixels = m_pixels.data();
        for (int y = 1; y < keepH; ++y) {
            std::copy(pixels + offset(y, m_width), pixels + offset(y, m_width) + keepW,
                      pixels + offset(y, width));
        }
    }
    m_pixels.resize(offset(height, width));
    std::fill(m_pixels.begin() + static_cast<std::ptrdiff_t>(offset(keepH, width)), m_pixels.end(),
              colors::White);
    m_width = width;
    m_height = height;
}

Color Bitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return colors::Black;
    }
    return Row(y)[x];
}

void Bitmap::SetPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Row(y)[x] = color & 0x00FFFFFF;
}

Color Bitmap::BottomLeft() const {
    if (IsEmpty()) {
        return colors::White;
    }
    return Row(m_height - 1)[0];
}

void Bitmap::Fill(Color color) {
    std::fill(m_pixels.begin(), m_pixels.end(), color & 0x00FFFFFF);
}

} // namespace platform
