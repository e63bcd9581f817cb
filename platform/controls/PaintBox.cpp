/*
 * Hands out canvases that draw directly on the form's surface.
 */
#include "platform/controls/PaintBox.h"

#include "platform/Form.h"

namespace platform {

PaintBox::PaintBox(Form& owner, std::string name) : Control(owner, std::move(name)) {}

Canvas PaintBox::GetCanvas() {
    Form& form = OwnerForm();
    const Rect bounds = BoundsInForm();
    const Rect clip = Intersect(bounds, form.PaintClip());
    // The whole clip is marked before anything is drawn, however little the caller then changes.
    form.MarkChanged(clip);
    return Canvas(form.Surface(), clip, bounds.Left, bounds.Top);
}

} // namespace platform
