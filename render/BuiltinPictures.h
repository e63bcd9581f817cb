// Turns the pictures compiled into the game into the window layer's types:
// the placement cursors, the unit image lists and the resource icons.
#pragma once

#include "art/builtin/BuiltinArt.h"
#include "platform/Cursor.h"
#include "platform/ImageList.h"

namespace render {

platform::Bitmap ToBitmap(const art::PixelArt& art);
platform::CursorImage ToCursor(const art::PixelArt& art);

// ImageList1 (four unit pictures) and ImageList2 (three), each 30 × 30 with masks.
void FillUnitImages(platform::ImageList& list);
void FillAltUnitImages(platform::ImageList& list);

} // namespace render
