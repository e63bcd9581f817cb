// A paint box: an area of the form whose owner draws straight onto the form's
// surface through the box's canvas.
#pragma once

#include "platform/controls/Control.h"

namespace platform {

class PaintBox : public Control {
public:
    PaintBox(Form& owner, std::string name);

    // A canvas on the form's surface with its origin at the box's top-left
    // corner, clipped to the box (and, during a repaint, to the repainted
    // region). What is drawn reaches the screen at the next presentation.
    Canvas GetCanvas();
};

} // namespace platform
