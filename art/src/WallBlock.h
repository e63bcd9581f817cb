// The wall "mauer.bmp": a heavy block of dressed stone.
#pragma once

#include "Picture.h"
#include "Sketch.h"

namespace art {

// Draws the picture in 48 × 48 design units.
void SketchWallBlock(Sketch& sketch);

// The finished 48 × 48 picture, transparent around the subject.
Picture DrawWallBlock();

} // namespace art
