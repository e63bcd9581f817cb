// Scrolling with the arrow keys, F5 to redraw, and the status text in the
// main window's title while the mouse moves over the map pane.
#pragma once

#include "platform/Input.h"
#include "play/Game.h"

namespace ui {

constexpr int ScrollStep = 10;

// The arrow keys scroll the view by ScrollStep while it stays within the
// world, F5 redraws the map; every key presents the map.
void FormKeyDown(play::Game& game, int key, platform::ShiftState shift);
// Writes the view offset and the pane point (x, y) into the window's title
// and clears the tooltip line.
void PaintBox1MouseMove(play::Game& game, platform::ShiftState shift, int x, int y);

} // namespace ui
