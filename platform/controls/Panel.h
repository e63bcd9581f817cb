// A panel: a child window with a background colour and a bevelled frame that
// holds other controls and lies above the form's graphic controls.
#pragma once

#include "platform/controls/Control.h"

namespace platform {

enum class Bevel { None, Lowered, Raised };

class Panel : public Control {
public:
    Panel(Form& owner, std::string name);

    Color Colour = colors::BtnFace;
    Bevel BevelOuter = Bevel::Raised;

    void Paint(PaintContext& context) override;
};

} // namespace platform
