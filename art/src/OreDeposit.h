// The ore deposit "steinb.bmp": a rocky outcrop shot through with metal.
#pragma once

#include "Picture.h"
#include "Sketch.h"

namespace art {

// Draws the outcrop in 48 × 48 design units.
void SketchOreDeposit(Sketch& sketch);

// The finished 48 × 48 picture. It has the size of the buildings, so that the
// game's scratch bitmap keeps a see-through margin between them.
Picture DrawOreDeposit();

} // namespace art
