// A one-line text label sized to its caption, as far as the caption can
// show inside its form.
#pragma once

#include "platform/controls/Control.h"

#include <optional>
#include <string>

namespace platform {

enum class LabelBackground { Own, Transparent };

class Label : public Control {
public:
    Label(Form& owner, std::string name);

    const std::string& Caption() const { return m_caption; }
    // Changes the text; the label resizes to it and repaints (also when the
    // text stays the same).
    void SetCaption(const std::string& caption);

    Color FontColour = colors::WindowText;
    Color Colour = colors::BtnFace;
    LabelBackground Background = LabelBackground::Own;

    void Paint(PaintContext& context) override;

    // The part of the caption that can show inside the form, which is all
    // the label measures and draws; the whole caption for any text that fits.
    std::string ShownText() const;

private:
    std::string m_caption;
    // The caption's size, once measured.
    std::optional<TextSize> m_size;
};

} // namespace platform
