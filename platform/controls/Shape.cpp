#include "platform/controls/Shape.h"

namespace platform {

Shape::Shape(Form& owner, std::string name) : Control(owner, std::move(name)) {}

void Shape::Paint(PaintContext& context) {
    Canvas& canvas = context.Surface;
    const int w = Width();
    const int h = Height();
    canvas.GetBrush().Colour = PenColour;
    canvas.FillRect(Rect{0, 0, w, h});
    // A wide pen is centred on the outline of the shape's rectangle shrunk by
    // half its width, so the whole band lies inside the control.
    canvas.GetBrush().Colour = BrushColour;
    canvas.FillRect(Rect{PenWidth, PenWidth, w - PenWidth, h - PenWidth});
}

} // namespace platform
