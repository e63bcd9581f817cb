// Hands our bitmaps to SDL: copying a form's pixels into a window surface and
// turning a cursor picture into an SDL colour cursor.
#pragma once

#include "platform/Bitmap.h"
#include "platform/Cursor.h"

#include <SDL.h>

namespace platform {

// Copies the area of the bitmap into the surface with its top-left corner at
// (x, y), converting from our 0x00RRGGBB pixels to the surface's format (a
// plain copy when that is XRGB8888 too). With a scale above 1 every pixel
// becomes a scale × scale block (nearest neighbour) and (x, y) is the block
// of the area's top-left pixel, in surface pixels. The bitmap is only read.
void CopyToSurface(Bitmap& source, const Rect& area, SDL_Surface& target, int x, int y,
                   int scale = 1);

// The bitmap grown by the scale, every pixel a scale × scale block.
Bitmap ScaleUp(const Bitmap& source, int scale);

// The ARGB picture of a cursor, grown by the scale: opaque where its mask
// lets the picture show, fully transparent elsewhere. The caller frees it;
// nullptr for an empty picture.
SDL_Surface* CursorSurface(const CursorImage& image, int scale = 1);

// A colour cursor with the image's hotspot (on the top-left of its pixel's
// block when scaled); nullptr when SDL cannot make one.
SDL_Cursor* CreateColourCursor(const CursorImage& image, int scale = 1);

} // namespace platform
