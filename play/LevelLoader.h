// Reads the level file "lev1.dat" into the shared state: the stocks, the ore
// deposits (drawn into the world image at once), the buildings and the units.
#pragma once

#include "play/Game.h"

namespace play {

constexpr const char* LevelFileName = "lev1.dat";
// A larger file is refused unread: a level has a few hundred bytes.
constexpr std::uint64_t MaxLevelFileBytes = std::uint64_t{4} << 20;

// The second part of the show handler. A file error, a line that is not a
// number or a slot outside its table stops it with the error; everything read
// before stays in the state.
void LoadLevel(Game& game);

} // namespace play
