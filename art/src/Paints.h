// Paints for the shapes of a sketch: gradients, the shading of round bodies
// lit from the top left, and fine grain for surfaces.
#pragma once

#include "Sketch.h"

#include <cstdint>

namespace art {

// Runs from colour a at point a to colour b at point b, constant beyond.
Paint Linear(Point a, Argb colourA, Point b, Argb colourB);

// An upright cylinder between left and right: bright a third of the way in
// from the left, dark toward the right edge.
Paint Cylinder(double left, double right, Argb colour);

// A lying cylinder between top and bottom: bright near the top.
Paint Barrel(double top, double bottom, Argb colour);

// A ball of the given centre and radius lit from the top left.
Paint Sphere(Point centre, double radius, Argb colour);

// The base paint with each design pixel lightened or darkened by up to
// amount (see Shade), the same way on every run.
Paint Grain(Paint base, int amount, std::uint32_t seed);

} // namespace art
