// Turns a building, deposit or unit drawing into a finished picture: drawn
// at a chosen scale, then outlined and given its shadow.
#pragma once

#include "Picture.h"
#include "Sketch.h"

#include <functional>

namespace art {

using SketchFunction = std::function<void(Sketch&)>;

// Draws into a width × height picture with design coordinates mapped as
// pixel = design * scale + offset.
Picture RenderSketch(const SketchFunction& draw, int width, int height, double scale = 1.0,
                     double offsetX = 0.0, double offsetY = 0.0);

// The house finish: a dark outline, a dithered shadow of the given length
// toward the bottom right (none for 0), and no pure white.
Picture Finish(Picture picture, int shadow);

} // namespace art
