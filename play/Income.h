// The income step of the 50 ms tick: power plants and mines on ore count up
// and pay out at the threshold.
#pragma once

#include "play/Game.h"

namespace play {

void IncomeStep(Game& game);

} // namespace play
