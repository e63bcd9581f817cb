// The headquarters "hql.bmp" and its button picture "bhql.bmp": a command
// centre with a glazed bridge, a garage row, a radio mast and a radar dish.
#pragma once

#include "Picture.h"
#include "Sketch.h"

namespace art {

// The map picture's size.
constexpr int HeadquartersSize = 64;
// The button picture's size.
constexpr int HeadquartersButtonSize = 47;

// The size of the other map pictures. The game draws every map picture
// through one scratch bitmap that keeps the pixels of the previous, larger
// picture in its margin: after the headquarters, a 48 × 48 picture takes
// row 48 and column 48 of it as its margin. These stay empty in the
// headquarters, so that margin stays see-through.
constexpr int HeadquartersSeam = 48;

// Draws the headquarters in 64 × 64 design units.
void SketchHeadquarters(Sketch& sketch);

// Draws only its main building, which fills the top-left 47 × 47 units.
void SketchCommandCentre(Sketch& sketch);

// The finished 64 × 64 map picture.
Picture DrawHeadquarters();

// The finished 47 × 47 button picture.
Picture DrawHeadquartersButton();

} // namespace art
