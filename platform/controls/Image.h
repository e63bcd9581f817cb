// An image control: shows its picture, optionally with the picture's
// bottom-left colour as transparent key colour.
#pragma once

#include "platform/controls/Control.h"

namespace platform {

class Image : public Control {
public:
    Image(Form& owner, std::string name);

    bool AutoSize = false;
    bool Transparent = false;

    // The picture; empty until set or drawn on.
    const Bitmap& Picture() const { return m_picture; }
    void SetPicture(Bitmap picture);
    // Resizes the picture (keeping the overlap, new pixels white).
    void SetPictureSize(int width, int height);

    // The canvas on the picture. When the picture is empty it first becomes
    // a white bitmap of the control's size, as the framework does. Every call
    // counts as a change of the picture and repaints the control.
    Canvas& GetCanvas();

    void Paint(PaintContext& context) override;

private:
    void PictureChanged();

    Bitmap m_picture;
    Canvas m_canvas{m_picture};
};

} // namespace platform
