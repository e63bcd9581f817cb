// A list of equally sized pictures, each with a mask, drawn through the mask.
#pragma once

#include "platform/Canvas.h"

#include <vector>

namespace platform {

class ImageList {
public:
    ImageList(int width, int height) : m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return static_cast<int>(m_images.size()); }

    // Adds a picture of the list's size; transparent[y * width + x] marks the
    // pixels that drawing leaves alone.
    void Add(Bitmap image, std::vector<bool> transparent);

    // Draws image `index` at (x, y), enabled, through its mask. An index
    // outside the list draws nothing.
    void Draw(Canvas& canvas, int x, int y, int index) const;

    const Bitmap& Image(int index) const { return m_images[index].Picture; }
    const std::vector<bool>& Mask(int index) const { return m_images[index].Transparent; }

private:
    struct Entry {
        Bitmap Picture;
        std::vector<bool> Transparent;
        // The mask in the form that draws fast, made once when the picture is added.
        std::vector<Color> Selection;
    };
    int m_width;
    int m_height;
    std::vector<Entry> m_images;
};

} // namespace platform
