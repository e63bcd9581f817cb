#include "play/Construction.h"

#include "game/Catalogue.h"
#include "game/Stocks.h"
#include "play/BuildingSlot.h"

#include <cstdlib>

namespace play {

namespace {

using game::BuildingInfo;
using game::BuildingKind;
using game::TUnit;

// A unit counts as at its target within this many pixels minus one per axis.
constexpr std::int64_t BuildReach = 5;

bool QualifiesForConstruction(const TUnit& unit) {
    const std::int64_t dx = static_cast<std::int64_t>(unit.X) - unit.TargetX;
    const std::int64_t dy = static_cast<std::int64_t>(unit.Y) - unit.TargetY;
    return std::llabs(dx) < BuildReach && std::llabs(dy) < BuildReach &&
           game::FindPlacement(unit.BuildOrder) != nullptr;
}

// The first building slot a new building may take, or 0 when 1 to 50 are full.
int FreeBuildingSlot(const game::GameState& state) {
    for (int slot = 1; slot <= game::ActiveBuildingSlots; ++slot) {
        if (state.Buildings[slot].Kind == 0) {
            return slot;
        }
    }
    return 0;
}

// BuildingCount counts a construction before the slot search for every kind
// but the headquarters, and once more after a free slot was found for the
// headquarters, the mine and the wall.
bool CountsBeforeSearch(BuildingKind kind) {
    return kind != game::Headquarters;
}
bool CountsAfterSearch(BuildingKind kind) {
    return kind == game::Headquarters || kind == game::Mine || kind == game::Wall;
}

// Fills the slot, draws the building and redraws the whole map.
void ErectBuilding(Game& game, std::int32_t x, std::int32_t y, const BuildingInfo& placement,
                   int slot) {
    SetBuilding(game, x, y, placement.Sprite, slot, placement.Kind);
    game.Map.DrawSprite(game.Assets.BuildingSprites[placement.Sprite], x, y);
    game.Map.RedrawMap();
}

// Erects the unit's building at its position. False when no building slot
// was free: the price goes back and the rest of the tick is skipped.
bool Construct(Game& game, TUnit& unit) {
    const BuildingInfo& placement = *game::FindPlacement(unit.BuildOrder);
    const std::int32_t bx = unit.X;
    const std::int32_t by = unit.Y;
    unit.BuildOrder = 0;
    unit.Mark = game::TMark{};
    if (CountsBeforeSearch(placement.Kind)) {
        game::RaiseCount(game.State.BuildingCount);
    }
    const int slot = FreeBuildingSlot(game.State);
    if (slot == 0) {
        game::ReturnPrice(game.Ui, placement.CommandCode);
        return false;
    }
    if (CountsAfterSearch(placement.Kind)) {
        game::RaiseCount(game.State.BuildingCount);
    }
    ErectBuilding(game, bx, by, placement, slot);
    if (placement.Kind == game::PowerPlant) {
        game::AddEnergy(game.Ui, game::PowerPlantBonus);
    }
    return true;
}

} // namespace

bool ConstructionQuiet(const Game& game) {
    const int end = game::ScanEnd(game.State.UnitCount, game::UnitSlots);
    for (int slot = 1; slot <= end; ++slot) {
        if (QualifiesForConstruction(game.State.Units[slot])) {
            return false;
        }
    }
    return true;
}

bool ConstructionStep(Game& game) {
    const int end = game::ScanEnd(game.State.UnitCount, game::UnitSlots);
    for (int slot = 1; slot <= end; ++slot) {
        TUnit& unit = game.State.Units[slot];
        if (QualifiesForConstruction(unit) && !Construct(game, unit)) {
            return false;
        }
    }
    return true;
}

} // namespace play
