#include "platform/Bitmap.h"

#include <algorithm>

namespace platform {

Bitmap::Bitmap(int width, int height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * m_height, colors::White) {}

void Bitmap::SetWidth(int width) { SetSize(width, m_height); }

void Bitmap::SetHeight(int height) { SetSize(m_width, height); }

void Bitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height) {
        return;
    }
    std::vector<Color> pixels(static_cast<std::size_t>(width) * height, colors::White);
    const int keepW = std::min(width, m_width);
    const int keepH = std::min(height, m_height);
    for (int y = 0; y < keepH; ++y) {
        std::copy_n(Row(y), keepW, pixels.data() + static_cast<std::size_t>(y) * width);
    }
    m_pixels = std::move(pixels);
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

void Bitmap::Fill(Color color) { std::fill(m_pixels.begin(), m_pixels.end(), color & 0x00FFFFFF); }

} // namespace platform
