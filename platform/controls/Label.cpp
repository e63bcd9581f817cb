#include "platform/controls/Label.h"

#include "platform/Application.h"
#include "platform/Form.h"

namespace platform {

Label::Label(Form& owner, std::string name) : Control(owner, std::move(name)) {}

void Label::SetCaption(const std::string& caption) {
    // Measuring is the costly part, and the tooltip line is set on every mouse
    // move: a caption set again as it was keeps the size measured before.
    if (!m_size || caption != m_caption) {
        m_caption = caption;
        m_size = OwnerForm().App().Text().Measure(m_caption);
    }
    // The label sizes itself to its text, as an auto-sized label does; the
    // height is that of one line even when the caption is empty. It repaints
    // even when nothing changed, over whatever was drawn onto it since.
    SetBounds(Left(), Top(), m_size->Width, m_size->Height);
    Invalidate();
}

void Label::Paint(PaintContext& context) {
    if (Background == LabelBackground::Own) {
        context.Surface.GetBrush().Colour = Colour;
        context.Surface.FillRect(Rect{0, 0, Width(), Height()});
    }
    if (!m_caption.empty()) {
        context.Text.Draw(context.Surface, 0, 0, m_caption, FontColour);
    }
}

} // namespace platform
