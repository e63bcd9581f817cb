#include "platform/controls/Label.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Utf8.h"

#include <algorithm>

namespace platform {

namespace {

// Characters beyond the form's width in pixels that are still measured and
// drawn, for a glyph that reaches back over its neighbour.
constexpr std::size_t ShownSlack = 8;

} // namespace

Label::Label(Form& owner, std::string name) : Control(owner, std::move(name)) {}

void Label::SetCaption(const Message& message) {
    // Measuring is the costly part, and the tooltip line is set on every mouse
    // move: a caption set again as it was keeps the size measured before.
    std::string caption = message.Shown();
    m_source = message.Source();
    if (!m_size || caption != m_caption) {
        m_caption = std::move(caption);
        m_size = OwnerForm().App().Text().Measure(ShownText());
    }
    // The label sizes itself to its text, as an auto-sized label does; the
    // height is that of one line even when the caption is empty. It repaints
    // even when nothing changed, over whatever was drawn onto it since.
    SetBounds(Left(), Top(), m_size->Width, m_size->Height);
    Invalidate();
}

std::string Label::ShownText() const {
    // Every character is at least a pixel wide, so no more of them than the
    // form has pixels across can show: a caption of millions of characters
    // costs no more to measure and draw than one that fills the form.
    const std::size_t most =
        static_cast<std::size_t>(std::max(OwnerForm().ClientWidth(), 0)) + ShownSlack;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < m_caption.size(); i += CharacterLength(m_caption, i)) {
        if (++characters > most) {
            return m_caption.substr(0, i);
        }
    }
    return m_caption;
}

void Label::Paint(PaintContext& context) {
    if (Background == LabelBackground::Own) {
        context.Surface.GetBrush().Colour = Colour;
        context.Surface.FillRect(Rect{0, 0, Width(), Height()});
    }
    if (!m_caption.empty()) {
        context.Text.Draw(context.Surface, 0, 0, ShownText(), FontColour);
    }
}

} // namespace platform
