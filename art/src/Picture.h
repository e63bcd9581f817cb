// A finished picture of the art program: width × height pixels, each either
// transparent or an opaque colour.
#pragma once

#include "Argb.h"

#include "platform/Bitmap.h"

#include <vector>

namespace art {

class Picture {
public:
    Picture() = default;
    Picture(int width, int height, Argb fill = Clear);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<Argb>& Pixels() const { return m_pixels; }

    // Reading outside gives a transparent pixel; writing outside does nothing.
    Argb At(int x, int y) const;
    void Set(int x, int y, Argb colour);
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Copies the opaque pixels of top with its top-left corner at (x, y).
    void Place(const Picture& top, int x, int y);

    // The opaque pixels on the given background colour, as a bitmap to save.
    platform::Bitmap Flatten(Argb background) const;

    bool operator==(const Picture&) const = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Argb> m_pixels;
};

} // namespace art
