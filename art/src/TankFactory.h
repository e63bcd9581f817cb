// The tank factory "panzerl.bmp": a hall with a sawtooth roof and a tank rolling out of its gate.
#pragma once

#include "Picture.h"
#include "Sketch.h"

namespace art {

// Draws the picture in 48 × 48 design units.
void SketchTankFactory(Sketch& sketch);

// The finished 48 × 48 picture, transparent around the subject.
Picture DrawTankFactory();

} // namespace art
