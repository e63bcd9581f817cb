// Reads the level file "lev1.dat" into the shared state: the stocks, the ore
// deposits (drawn into the world image at once), the buildings and the units.
#pragma once

#include "game/Game.h"

#include <cstdint>

namespace game {

constexpr const char* LevelFileName = "lev1.dat";
// A larger file is refused unread: a level has a few hundred bytes.
constexpr std::uint64_t MaxLevelFileBytes = std::uint64_t{4} << 20;

// The second part of the show handler. A file error, a line that is not a
// number or a slot outside its table stops it with the error; everything read
// before stays in the state.
void LoadLevel(Game& game);

// Fills a building slot from the level file: kind, sprite and the footprint
// of sprite number `sprite`. Draws nothing and leaves the count alone.
void SetBuilding(Game& game, std::int32_t x, std::int32_t y, std::uint8_t sprite, std::int32_t slot,
                 std::uint8_t kind);

} // namespace game
