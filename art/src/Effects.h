// Finishing steps on a resolved picture: dark outlines, cast shadows, the
// light and dark rims of a top-left light, and the colour rules of the key.
#pragma once

#include "Picture.h"

namespace art {

enum class Neighbours { Four, Eight };

// Every transparent pixel next to an opaque one takes the outline colour.
void AddOutline(Picture& picture, Argb colour, Neighbours neighbours = Neighbours::Four);

// A shadow cast toward the bottom right: transparent pixels that the
// subject would cover if moved 1 to length pixels down and right take the
// shadow colour on every other pixel, so the ground shows through between.
void AddShadow(Picture& picture, int length, Argb colour);

// Opaque pixels whose left or upper neighbour is transparent are lightened,
// those whose right or lower neighbour is transparent are darkened.
void AddRims(Picture& picture, int light, int dark);

// Replaces every opaque pixel of the colour `from` by `to`.
void ReplaceColour(Picture& picture, Argb from, Argb to);

// Makes the pixels of a rectangle transparent (half-open).
void ClearRect(Picture& picture, int left, int top, int right, int bottom);

// The near-white that stands in for pure white in every subject: the game
// treats pure white as see-through.
constexpr Argb Highlight = Rgb(248, 248, 240);

// Swaps any pure white for the highlight colour.
void AvoidWhite(Picture& picture);

} // namespace art
