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

// The deposits a building counts for in each income step: one for a power
// plant, one per deposit it overlaps for a mine, none for anything else.
int CountsPerStep(const TBuilding& building, const game::GameState& state,
                  const platform::Bitmap& ore) {
    int counts = 0;
    for (int deposit = 1; deposit <= game::DepositSlots; ++deposit) {
        if (building.Kind == game::Mine && Overlaps(building, state.Deposits[deposit], ore)) {
            ++counts;
        }
    }
    if (building.Kind == game::PowerPlant) {
        ++counts;
    }
    return counts;
}

// The steps before the one that pays, counting as CountIncome does, with
// the counter's eight bits and the threshold tested after every count.
std::int64_t StepsBeforePaying(std::uint8_t counter, int countsPerStep) {
    for (std::int64_t step = 0;; ++step) {
        for (int count = 0; count < countsPerStep; ++count) {
            counter = static_cast<std::uint8_t>(counter + 1);
            if (counter >= game::IncomeThreshold) {
                return step;
            }
        }
    }
}

} // namespace

std::int64_t QuietIncomeSteps(const Game& game) {
    std::int64_t quiet = NeverPays;
    for (int slot = 1; slot <= game::ActiveBuildingSlots; ++slot) {
        const TBuilding& building = game.State.Buildings[slot];
        const int counts = CountsPerStep(building, game.State, game.Assets.OreSprite);
        if (counts == 0) {
            continue;
        }
        const std::int64_t steps = StepsBeforePaying(building.Counter, counts);
        if (quiet == NeverPays || steps < quiet) {
            quiet = steps;
        }
    }
    return quiet;
}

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
