// A rectangle shape with a fill colour and an outline of a given width.
#pragma once

#include "platform/controls/Control.h"

namespace platform {

class Shape : public Control {
public:
    Shape(Form& owner, std::string name);

    Color BrushColour = colors::White;
    Color PenColour = colors::Black;
    int PenWidth = 1;

    void Paint(PaintContext& context) override;
};

} // namespace platform
