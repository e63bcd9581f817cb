#include "platform/controls/Panel.h"

namespace platform {

Panel::Panel(Form& owner, std::string name)
    : Control(owner, std::move(name), ControlLayer::Windowed) {}

void Panel::Paint(PaintContext& context) {
    Canvas& canvas = context.Surface;
    canvas.GetBrush().Colour = Colour;
    canvas.FillRect(Rect{0, 0, Width(), Height()});
    if (BevelOuter == Bevel::None) {
        return;
    }
    // A one-pixel bevel: shadow on the top and left edges and light on the
    // bottom and right for a lowered frame, the other way round when raised.
    const Color topLeft = BevelOuter == Bevel::Lowered ? colors::BtnShadow : colors::BtnHighlight;
    const Color bottomRight =
        BevelOuter == Bevel::Lowered ? colors::BtnHighlight : colors::BtnShadow;
    const int w = Width();
    const int h = Height();
    for (int x = 0; x < w; ++x) {
        canvas.SetPixel(x, 0, topLeft);
        canvas.SetPixel(x, h - 1, bottomRight);
    }
    for (int y = 0; y < h; ++y) {
        canvas.SetPixel(0, y, topLeft);
        canvas.SetPixel(w - 1, y, bottomRight);
    }
    canvas.SetPixel(0, h - 1, bottomRight);
    canvas.SetPixel(w - 1, 0, bottomRight);
}

} // namespace platform
