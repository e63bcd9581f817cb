// Parts that several buildings share, drawn in a three-quarter view from the
// south with the light from the top left: boxes with a roof and a front wall,
// windows, hazard stripes, lamps.
#pragma once

#include "Sketch.h"

#include <functional>

namespace art {

// A block whose roof covers (left, top)–(right, bottom - height) and whose
// front wall is the lower `height` units; the roof is lit from the top
// left, the wall lies in half shade.
void Box(Sketch& sketch, double left, double top, double right, double bottom, double height,
         Argb roof, Argb wall);

// A row of `count` window panes of the given size, evenly spread between
// left and right at the given top.
void WindowRow(Sketch& sketch, double left, double right, double top, int count, double width,
               double height, Argb glass);

// Diagonal yellow and black stripes filling a rectangle.
void HazardStripes(Sketch& sketch, double left, double top, double right, double bottom);

// A small round lamp with a bright centre.
void Lamp(Sketch& sketch, Point centre, double radius, Argb colour);

// A thin straight line in a flat colour.
void Stroke(Sketch& sketch, Point from, Point to, double width, Argb colour);

// Vertical ribs across a rectangle, as on corrugated sheet metal.
void Ribs(Sketch& sketch, double left, double top, double right, double bottom, double pitch,
          Argb colour);

} // namespace art
