#include "play/Production.h"

#include "game/Catalogue.h"
#include "game/Stocks.h"
#include "platform/Convert.h"

#include <string>

namespace play {

namespace {

using game::AddWrapping;
using game::TBuilding;
using game::TUnit;

constexpr int CompletePercent = 100;
// A new unit lands up to this many pixels minus one left of and above the building.
constexpr int PlacementSpread = 50;

// Like the movement tick, the production loop counts with eight bits.
int ProductionScanEnd(std::int32_t count) {
    return game::ScanEnd(count & 0xFF, game::BuildingSlots);
}

void ShowProgress(game::MainControls& ui, const TBuilding& building) {
    const game::UnitInfo* shown = game::FindUnit(building.ShownOrder);
    if (shown == nullptr) {
        return;
    }
    ui.Label2->SetCaption(platform::Tr(shown->ProgressPrefix) +
                          platform::IntToStr(building.Counter) + " %");
}

// The first unit slot a new unit may take, or 0 when slots 1 to 100 are full.
int FreeUnitSlot(const game::GameState& state) {
    for (int slot = 1; slot <= game::ActiveUnitSlots; ++slot) {
        if (state.Units[slot].Kind == 0) {
            return slot;
        }
    }
    return 0;
}

// Puts the finished unit next to the building and draws it; the new unit
// stands still at its own position.
void PlaceUnit(Game& game, TBuilding& building, TUnit& unit) {
    unit.Kind = building.Order;
    unit.ImageNo = building.Order;
    building.Counter = 0;
    building.Order = 0;
    const std::int32_t shiftX = game.App.Rng().Next(PlacementSpread);
    unit.X = AddWrapping(building.Left, -shiftX);
    const std::int32_t shiftY = game.App.Rng().Next(PlacementSpread);
    unit.Y = AddWrapping(building.Top, -shiftY);
    unit.Right = AddWrapping(unit.X, game::UnitSize);
    unit.Bottom = AddWrapping(unit.Y, game::UnitSize);
    unit.OldX = unit.X;
    unit.OldY = unit.Y;
    game.Map.CaptureUnit(unit);
    unit.TargetX = unit.X;
    unit.TargetY = unit.Y;
    unit.Selected = 0;
    game.Map.DrawNewUnit(unit.ImageNo - 1, unit.X, unit.Y);
}

// Finishes the building's order. False when no unit slot was free: the order
// is dropped, its price goes back, and the step ends for this tick.
bool CompleteOrder(Game& game, TBuilding& building) {
    game.Ui.Label2->SetCaption("");
    game::RaiseCount(game.State.UnitCount);
    const int slot = FreeUnitSlot(game.State);
    if (slot == 0) {
        if (const game::UnitInfo* unit = game::FindUnit(building.Order)) {
            game::ReturnPrice(game.Ui, unit->CommandCode);
        }
        building.Counter = 0;
        building.Order = 0;
        return false;
    }
    PlaceUnit(game, building, game.State.Units[slot]);
    game.Map.PresentMap();
    return true;
}

} // namespace

bool ProductionQuiet(const Game& game) {
    const int end = ProductionScanEnd(game.State.BuildingCount);
    for (int slot = 1; slot <= end; ++slot) {
        if (game.State.Buildings[slot].Order != 0) {
            return false;
        }
    }
    return true;
}

void ProductionStep(Game& game) {
    const int end = ProductionScanEnd(game.State.BuildingCount);
    for (int slot = 1; slot <= end; ++slot) {
        TBuilding& building = game.State.Buildings[slot];
        if (building.Order == 0) {
            continue;
        }
        building.Counter = static_cast<std::uint8_t>(building.Counter + 1);
        ShowProgress(game.Ui, building);
        if (building.Counter < CompletePercent) {
            continue;
        }
        if (!CompleteOrder(game, building)) {
            return;
        }
    }
}

} // namespace play
