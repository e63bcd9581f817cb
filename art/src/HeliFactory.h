// The helicopter factory "hubl.bmp": an arched hangar beside a landing pad marked H.
#pragma once

#include "Picture.h"
#include "Sketch.h"

namespace art {

// Draws the picture in 48 × 48 design units.
void SketchHeliFactory(Sketch& sketch);

// The finished 48 × 48 picture, transparent around the subject.
Picture DrawHeliFactory();

} // namespace art
