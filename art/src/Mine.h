// The mine "MELA.bmp": a winding tower with its sheave wheels over the shaft, a hoist house and an
// ore cart.
#pragma once

#include "Picture.h"
#include "Sketch.h"

namespace art {

// Draws the picture in 48 × 48 design units.
void SketchMine(Sketch& sketch);

// The finished 48 × 48 picture, transparent around the subject.
Picture DrawMine();

} // namespace art
