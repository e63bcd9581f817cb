// The ground tile "boden.bmp": dark grass and earth with pebbles, repeating
// every 50 pixels.
#pragma once

#include "Picture.h"

namespace art {

// The step at which the game lays the ground tile.
constexpr int GroundStep = 50;

// The tile is one pixel wider and taller than the step: the extra column and
// row repeat the first ones and are covered by the next tiles, so the key
// colour pixel at the bottom left (0, 50) never reaches the map. A 50 × 50
// tile would leave that one pixel of every tile white.
constexpr int GroundTileSize = GroundStep + 1;

// The finished tile, fully opaque, whose bottom-left colour occurs nowhere
// else in it.
Picture DrawGroundTile();

} // namespace art
