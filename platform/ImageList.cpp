/*
 * Stores pictures with their masks and draws them through a selection prepared from the mask.
 */
#include "platform/ImageList.h"

#include <utility>

namespace platform {

void ImageList::Add(Bitmap image, std::vector<bool> transparent) {
    // Made before the mask is moved away in the next line.
    std::vector<Color> selection = Canvas::SelectionOf(transparent);
    m_images.push_back(Entry{std::move(image), std::move(transparent), std::move(selection)});
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= Count()) {
        return;
    }
    canvas.DrawSelected(x, y, m_images[index].Picture, m_images[index].Selection);
}

} // namespace platform
