// Scrolling the map pane with the arrow keys, F5 for a full redraw, and the
// status text in the window title while the mouse moves over the map.
#include "ui/Scrolling.h"

#include "platform/Convert.h"

#include <string>

namespace ui {

namespace {

// A view offset stays between the pane's size less the world's and 0; a step
// that would leave that range is undone whole.
std::int32_t Bounded(std::int32_t offset, std::int32_t before, int paneSize, int worldSize) {
    return offset < paneSize - worldSize || offset > 0 ? before : offset;
}

} // namespace

void FormKeyDown(play::Game& game, int key, platform::ShiftState /*shift*/) {
    auto& state = game.State;
    const std::int32_t viewX = state.ViewX;
    const std::int32_t viewY = state.ViewY;
    if (key == platform::keys::F5) {
        game.Map.RedrawMap();
    }
    switch (key) {
    case platform::keys::Left:
        state.ViewX -= ScrollStep;
        break;
    case platform::keys::Right:
        state.ViewX += ScrollStep;
        break;
    case platform::keys::Up:
        state.ViewY -= ScrollStep;
        break;
    case platform::keys::Down:
        state.ViewY += ScrollStep;
        break;
    default:
        break;
    }
    const platform::Bitmap& world = game.Map.World();
    state.ViewX = Bounded(state.ViewX, viewX, game.Ui.PaintBox1->Width(), world.Width());
    state.ViewY = Bounded(state.ViewY, viewY, game.Ui.PaintBox1->Height(), world.Height());
    game.Map.PresentMap();
}

void PaintBox1MouseMove(play::Game& game, platform::ShiftState /*shift*/, int x, int y) {
    game.Ui.Label3->SetCaption("");
    const auto& state = game.State;
    game.Ui.Form1->SetCaption(platform::IntToStr(state.ViewX) + " " +
                              platform::IntToStr(state.ViewY) + " " + platform::IntToStr(x) + " " +
                              platform::IntToStr(y) + " ");
}

} // namespace ui
