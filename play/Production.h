// The production step of the 100 ms tick: every building with an order
// advances it by one percent and places the finished unit beside itself.
#pragma once

#include "play/Game.h"

namespace play {

void ProductionStep(Game& game);

// Whether the next production step leaves everything as it is: no building it visits has an order.
bool ProductionQuiet(const Game& game);

} // namespace play
