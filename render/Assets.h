// The pictures made from the picture files at start: the ground, the ore
// deposit, the buildings as drawn on the map and the construction buttons.
// A picture whose file was never loaded stays empty and draws nothing.
#pragma once

#include "platform/Bitmap.h"

#include <array>

namespace render {

constexpr int WorldWidth = 1000;
constexpr int WorldHeight = 800;
constexpr int PaneWidth = 793;
constexpr int PaneHeight = 446;
constexpr int TileStep = 50;

struct Assets {
    platform::Bitmap Background; // the tiled ground alone, 1000 × 800
    platform::Bitmap OreSprite;
    // Indexed 1 to 6 (index 0 unused): 1 headquarters, 2 power plant,
    // 3 tank factory, 4 helicopter factory, 5 mine, 6 wall.
    std::array<platform::Bitmap, 7> BuildingSprites;
    // The headquarters' button picture, the one button picture that is no
    // building's sprite.
    platform::Bitmap HeadquartersIcon;

    // The picture of construction button `icon` (1 to 6): the headquarters
    // icon for 1, else the building sprite of that number itself, which is
    // the same picture; an empty picture for any other number.
    const platform::Bitmap& ButtonIcon(int icon) const {
        static const platform::Bitmap none;
        if (icon == 1) {
            return HeadquartersIcon;
        }
        return icon > 1 && icon < static_cast<int>(BuildingSprites.size()) ? BuildingSprites[icon]
                                                                           : none;
    }
};

} // namespace render
