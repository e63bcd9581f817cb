/*
 * Holds a picture and paints it at the control's top-left corner. A new or resized picture may
 * first resize the control, then asks for a repaint.
 */
#include "platform/controls/Image.h"

namespace platform {

Image::Image(Form& owner, std::string name) : Control(owner, std::move(name)) {}

void Image::SetPicture(Bitmap picture) {
    m_picture = std::move(picture);
    PictureChanged();
}

void Image::SetPictureSize(int width, int height) {
    m_picture.SetSize(width, height);
    PictureChanged();
}

Canvas& Image::GetCanvas() {
    if (m_picture.IsEmpty()) {
        m_picture.SetSize(Width(), Height());
    }
    // Asked for before the caller draws; drawing later through a kept canvas reference asks for no
    // repaint by itself.
    Invalidate();
    return m_canvas;
}

void Image::PictureChanged() {
    if (AutoSize && (Width() != m_picture.Width() || Height() != m_picture.Height())) {
        SetBounds(Left(), Top(), m_picture.Width(), m_picture.Height());
    }
    Invalidate();
}

void Image::Paint(PaintContext& context) {
    if (m_picture.IsEmpty()) {
        return;
    }
    context.Surface.Draw(0, 0, m_picture, Transparent ? DrawMode::KeyColour : DrawMode::Opaque);
}

} // namespace platform
