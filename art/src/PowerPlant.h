// The power plant "energiel.bmp": a steaming cooling tower beside a small
// turbine hall.
#pragma once

#include "Picture.h"
#include "Sketch.h"

namespace art {

// Draws the power plant in 48 × 48 design units.
void SketchPowerPlant(Sketch& sketch);

// The finished 48 × 48 picture, transparent around the subject.
Picture DrawPowerPlant();

} // namespace art
