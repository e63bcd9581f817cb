/*
 * Splits each built-in ARGB picture into a colour bitmap and a row-major transparency mask, and
 * hands both to a cursor or an image list.
 */
#include "render/BuiltinPictures.h"

#include <cstdint>
#include <vector>

namespace render {

namespace {

// Only alpha 0 counts as transparent: 0x80FF0000 shifts down to 0x80 and is therefore fully
// opaque.
bool IsTransparent(std::uint32_t argb) {
    return (argb >> 24) == 0;
}

std::vector<bool> MaskOf(const art::PixelArt& art) {
    std::vector<bool> mask(static_cast<std::size_t>(art.Width) * art.Height);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = IsTransparent(art.Pixels[i]);
    }
    return mask;
}

} // namespace

platform::Bitmap ToBitmap(const art::PixelArt& art) {
    platform::Bitmap bitmap(art.Width, art.Height);
    for (int y = 0; y < art.Height; ++y) {
        for (int x = 0; x < art.Width; ++x) {
            // Clearing the alpha byte keeps a transparent pixel's colour, so only the mask tells
            // it apart.
            bitmap.SetPixel(x, y,
                            art.Pixels[static_cast<std::size_t>(y) * art.Width + x] & 0x00FFFFFF);
        }
    }
    return bitmap;
}

platform::CursorImage ToCursor(const art::PixelArt& art) {
    return platform::CursorImage{ToBitmap(art), MaskOf(art), art.HotX, art.HotY};
}

void FillUnitImages(platform::ImageList& list) {
    // The order matters: map drawing picks a unit's picture by its position in the list, ImageNo -
    // 1.
    for (int i = 0; i < art::UnitImageCount; ++i) {
        list.Add(ToBitmap(art::UnitImage(i)), MaskOf(art::UnitImage(i)));
    }
}

void FillAltUnitImages(platform::ImageList& list) {
    for (int i = 0; i < art::AltUnitImageCount; ++i) {
        list.Add(ToBitmap(art::AltUnitImage(i)), MaskOf(art::AltUnitImage(i)));
    }
}

} // namespace render
