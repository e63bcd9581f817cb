// A one-line text label sized to its caption, as far as the caption can
// show inside its form.
#pragma once

#include "platform/Message.h"
#include "platform/controls/Control.h"

#include <optional>
#include <string>

namespace platform {

enum class LabelBackground { Own, Transparent };

class Label : public Control {
public:
    Label(Form& owner, std::string name);

    // The caption in the catalogue's ids (German), whatever the language shown.
    const std::string& Caption() const { return m_source; }
    // The caption as the label shows it.
    const std::string& ShownCaption() const { return m_caption; }
    // Changes the text; the label resizes to it and repaints (also when the
    // text stays the same). The text is put into words as it is set.
    void SetCaption(const Message& caption);

    Color FontColour = colors::WindowText;
    Color Colour = colors::BtnFace;
    LabelBackground Background = LabelBackground::Own;

    void Paint(PaintContext& context) override;

    // The part of the caption that can show inside the form, which is all
    // the label measures and draws; the whole caption for any text that fits.
    std::string ShownText() const;

private:
    std::string m_caption;
    std::string m_source;
    // The caption's size, once measured.
    std::optional<TextSize> m_size;
};

} // namespace platform
