// The income step of the 50 ms tick: power plants and mines on ore count up
// and pay out at the threshold.
#pragma once

#include "play/Game.h"

namespace play {

void IncomeStep(Game& game);

// How many of the next income steps pay nothing and only count: the steps
// before the first in which a power plant or a mine reaches the threshold.
// NeverPays when no building of slots 1 to 50 earns anything.
std::int64_t QuietIncomeSteps(const Game& game);
inline constexpr std::int64_t NeverPays = -1;

} // namespace play
