// The six command buttons under the map: purchases and their tooltips.
#pragma once

#include "platform/Input.h"
#include "play/Game.h"

namespace ui {

// A press on a command button buys what its Tag names; every mouse button buys.
void Image3MouseDown(play::Game& game, platform::Image& sender, platform::MouseButton button,
                     platform::ShiftState shift, int x, int y);
// The mouse over a command button shows its tooltip in Label3.
void Image3MouseMove(play::Game& game, platform::Image& sender, platform::ShiftState shift, int x,
                     int y);
// The mouse over the panel or the band behind the buttons clears the tooltip.
void Panel1MouseMove(play::Game& game, platform::ShiftState shift, int x, int y);

} // namespace ui
