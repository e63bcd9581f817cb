// The construction step of the 50 ms tick: worker robots that reach the place
// of their build order erect the building there.
#pragma once

#include "play/Game.h"

namespace play {

// False when no building slot was free for a construction: its price went
// back and the rest of the tick is skipped.
bool ConstructionStep(Game& game);

// Whether the next construction step leaves everything as it is: no unit it
// visits carries a build order within reach of its target. A build order out
// of reach waits on the movement tick, which is then not quiet itself.
bool ConstructionQuiet(const Game& game);

} // namespace play
