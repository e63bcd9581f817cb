// Construction and income: worker robots that reach the place of their build
// order erect the building there, and power plants and mines on ore pay out.
#include "game/Catalogue.h"
#include "game/Stocks.h"
#include "game/Ticks.h"

#include <cstdlib>

namespace game {

namespace {

// A unit counts as at its target within this many pixels minus one per axis.
constexpr std::int64_t BuildReach = 5;

bool QualifiesForConstruction(const TUnit& unit) {
    const std::int64_t dx = static_cast<std::int64_t>(unit.X) - unit.TargetX;
    const std::int64_t dy = static_cast<std::int64_t>(unit.Y) - unit.TargetY;
    return std::llabs(dx) < BuildReach && std::llabs(dy) < BuildReach &&
           FindPlacement(unit.BuildOrder) != nullptr;
}

// The first building slot a new building may take, or 0 when 1 to 50 are full.
int FreeBuildingSlot(const GameState& state) {
    for (int slot = 1; slot <= ActiveBuildingSlots; ++slot) {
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
    return kind != Headquarters;
}
bool CountsAfterSearch(BuildingKind kind) {
    return kind == Headquarters || kind == Mine || kind == Wall;
}

// Erects the unit's building at its position. False when no building slot
// was free: the price goes back and the rest of the tick is skipped.
bool Construct(Game& game, TUnit& unit) {
    const BuildingInfo& placement = *FindPlacement(unit.BuildOrder);
    const std::int32_t bx = unit.X;
    const std::int32_t by = unit.Y;
    unit.BuildOrder = 0;
    unit.Mark = TMark{};
    if (CountsBeforeSearch(placement.Kind)) {
        RaiseCount(game.State.BuildingCount);
    }
    const int slot = FreeBuildingSlot(game.State);
    if (slot == 0) {
        ReturnPrice(game.Ui, placement.CommandCode);
        return false;
    }
    if (CountsAfterSearch(placement.Kind)) {
        RaiseCount(game.State.BuildingCount);
    }
    ErectBuilding(game, bx, by, placement.Sprite, slot, placement.Kind,
                  game.Assets.BuildingSprites[placement.Sprite]);
    if (placement.Kind == PowerPlant) {
        AddEnergy(game.Ui, PowerPlantBonus);
    }
    return true;
}

// Strict overlap of a building's footprint with a deposit of the ore
// picture's size: rectangles that only touch do not overlap.
bool Overlaps(const TBuilding& building, const TDeposit& deposit, const platform::Bitmap& ore) {
    const std::int64_t oreRight = static_cast<std::int64_t>(deposit.X) + ore.Width();
    const std::int64_t oreBottom = static_cast<std::int64_t>(deposit.Y) + ore.Height();
    return building.Right > deposit.X && oreRight > building.Left && building.Bottom > deposit.Y &&
           oreBottom > building.Top;
}

// One income count; at the threshold the building pays and starts again.
void CountIncome(TBuilding& building, MainControls& ui, void (*pay)(MainControls&, std::int64_t)) {
    building.Counter = static_cast<std::uint8_t>(building.Counter + 1);
    if (building.Counter >= IncomeThreshold) {
        pay(ui, IncomePayment);
        building.Counter = 0;
    }
}

} // namespace

bool ConstructionStep(Game& game) {
    const int end = ScanEnd(game.State.UnitCount, UnitSlots);
    for (int slot = 1; slot <= end; ++slot) {
        TUnit& unit = game.State.Units[slot];
        if (QualifiesForConstruction(unit) && !Construct(game, unit)) {
            return false;
        }
    }
    return true;
}

void ErectBuilding(Game& game, std::int32_t x, std::int32_t y, std::uint8_t sprite,
                   std::int32_t slot, std::uint8_t kind, const platform::Bitmap& bitmap) {
    TBuilding& building = game.State.Buildings[slot];
    building.Kind = kind;
    building.Left = x;
    building.Top = y;
    building.Right = AddWrapping(x, bitmap.Width());
    building.Bottom = AddWrapping(y, bitmap.Height());
    building.Sprite = sprite;
    game.Map.DrawSprite(bitmap, x, y);
    game.Map.RedrawMap();
}

void IncomeStep(Game& game) {
    const platform::Bitmap& ore = game.Assets.OreSprite;
    for (int slot = 1; slot <= ActiveBuildingSlots; ++slot) {
        TBuilding& building = game.State.Buildings[slot];
        for (int deposit = 1; deposit <= DepositSlots; ++deposit) {
            if (building.Kind == Mine && Overlaps(building, game.State.Deposits[deposit], ore)) {
                CountIncome(building, game.Ui, AddMetal);
            }
        }
        if (building.Kind == PowerPlant) {
            CountIncome(building, game.Ui, AddEnergy);
        }
    }
}

} // namespace game
