// Mouse presses on the map pane: selection with the left button, move orders
// with the right one, and the placement click of a bought building.
#pragma once

#include "platform/Input.h"
#include "play/Game.h"

namespace ui {

// (x, y) is the point in the map pane.
void PaintBox1MouseDown(play::Game& game, platform::MouseButton button, platform::ShiftState shift,
                        int x, int y);

} // namespace ui
