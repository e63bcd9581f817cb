#include "play/Income.h"

#include "game/Catalogue.h"
#include "game/Stocks.h"

namespace play {

namespace {

using game::MainControls;
using game::TBuilding;

// Strict overlap of a building's footprint with a deposit of the ore
// picture's size: rectangles that only touch do not overlap.
bool Overlaps(const TBuilding& building, const game::TDeposit& deposit,
              const platform::Bitmap& ore) {
    const std::int64_t oreRight = static_cast<std::int64_t>(deposit.X) + ore.Width();
    const std::int64_t oreBottom = static_cast<std::int64_t>(deposit.Y) + ore.Height();
    return building.Right > deposit.X && oreRight > building.Left && building.Bottom > deposit.Y &&
           oreBottom > building.Top;
}

// One income count; at the threshold the building pays and starts again.
void CountIncome(TBuilding& building, MainControls& ui, void (*pay)(MainControls&, std::int64_t)) {
    building.Counter = static_cast<std::uint8_t>(building.Counter + 1);
    if (building.Counter >= game::IncomeThreshold) {
        pay(ui, game::IncomePayment);
        building.Counter = 0;
    }
}

} // namespace

void IncomeStep(Game& game) {
    const platform::Bitmap& ore = game.Assets.OreSprite;
    for (int slot = 1; slot <= game::ActiveBuildingSlots; ++slot) {
        TBuilding& building = game.State.Buildings[slot];
        for (int deposit = 1; deposit <= game::DepositSlots; ++deposit) {
            if (building.Kind == game::Mine &&
                Overlaps(building, game.State.Deposits[deposit], ore)) {
                CountIncome(building, game.Ui, game::AddMetal);
            }
        }
        if (building.Kind == game::PowerPlant) {
            CountIncome(building, game.Ui, game::AddEnergy);
        }
    }
}

} // namespace play
