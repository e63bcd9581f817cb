// Fills a building slot: the one place where a building's record is made,
// for the level file and for construction alike.
#pragma once

#include "play/Game.h"

#include <cstdint>

namespace play {

// Kind, sprite and the footprint of building picture number `sprite` at
// (x, y); a sprite number without a picture gives an empty footprint, and a
// slot outside the table changes nothing. Draws nothing and leaves the count
// alone.
void SetBuilding(Game& game, std::int32_t x, std::int32_t y, std::uint8_t sprite, std::int32_t slot,
                 std::uint8_t kind);

} // namespace play
