// Scrolling with the arrow keys, F5 to redraw, and the status text in the
// main window's title while the mouse moves over the map pane.
#pragma once

#include "game/Game.h"
#include "platform/Input.h"

namespace ui {

constexpr int ScrollStep = 10;

void FormKeyDown(game::Game& game, int key, platform::ShiftState shift);
void PaintBox1MouseMove(game::Game& game, platform::ShiftState shift, int x, int y);

} // namespace ui
