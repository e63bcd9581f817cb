// The movement step of the 100 ms tick: every unit that has not reached its
// target is redrawn where it stands and then moved one step on each axis.
#pragma once

#include "play/Game.h"

namespace play {

// Both tables, Units and Hostiles; presents the map and returns true when
// anything moved.
bool MoveUnits(Game& game);

} // namespace play
