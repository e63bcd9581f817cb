// The movement step of the 100 ms tick: every unit that has not reached its
// target is redrawn where it stands and then moved one step on each axis.
#pragma once

#include "play/Game.h"

namespace play {

// Both tables, Units and Hostiles; presents the map and returns true when
// anything moved.
bool MoveUnits(Game& game);

// Whether the next movement tick leaves everything as it is: every unit it
// visits passes the tick's own arrival test. A unit resting beside its target
// fails it and counts as changing something: it is redrawn in place and the
// map presented in every tick, and a helicopter's rotor turns.
bool MovementQuiet(const Game& game);

} // namespace play
