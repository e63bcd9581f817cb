/*
 * Turns a picture number and a position into a stored building record, whose footprint the income
 * step tests against the deposits.
 */
#include "play/BuildingSlot.h"

namespace play {

void SetBuilding(Game& game, std::int32_t x, std::int32_t y, std::uint8_t sprite, std::int32_t slot,
                 std::uint8_t kind) {
    if (!game::BuildingTable::IsSlot(slot)) {
        return;
    }
    static const platform::Bitmap noPicture;
    const auto& sprites = game.Assets.BuildingSprites;
    const platform::Bitmap& picture = sprite < sprites.size() ? sprites[sprite] : noPicture;
    game::TBuilding& building = game.State.Buildings[slot];
    building.Kind = kind;
    building.Sprite = sprite;
    building.Left = x;
    building.Top = y;
    // Right and Bottom lie one past the picture's last pixel: x = 100 and a width of 40 give 140.
    building.Right = game::AddWrapping(x, picture.Width());
    building.Bottom = game::AddWrapping(y, picture.Height());
}

} // namespace play
