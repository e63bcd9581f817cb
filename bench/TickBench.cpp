// The timer ticks as the message loop delivers them (the handler, then the
// loop's flush): the movement tick with 0, 100 and 200 units redrawn in
// every tick, and the construction and income tick with 50 earning buildings
// (the mean over an income cycle, whose last tick pays and relabels).
#include "bench/FixtureGame.h"
#include "bench/PairedRun.h"
#include "game/Catalogue.h"
#include "play/Ticks.h"

#include <benchmark/benchmark.h>
#include <string>

namespace bench {

namespace {

constexpr std::size_t PixelBytes = 4;
constexpr std::size_t PaneBytes = std::size_t{render::PaneWidth} * render::PaneHeight * PixelBytes;
constexpr std::size_t UnitBytes = std::size_t{game::UnitSize} * game::UnitSize * PixelBytes;

FixtureGame& FullGame() {
    static FixtureGame fixture(FullLevelText());
    return fixture;
}

FixtureGame& IncomeGame() {
    static FixtureGame fixture(IncomeLevelText());
    return fixture;
}

// The state a tick reads: every unit slot the scans visit and the building
// slots of the production (or income) scan.
void AddStateReads(BoundCopy& bound, const game::GameState& state, int buildingSlots) {
    const int units = game::ScanEnd(state.UnitCount, game::UnitSlots);
    bound.Add(sizeof(game::TUnit) * units + sizeof(game::TBuilding) * buildingSlots);
}

void BM_Timer1Timer(benchmark::State& state) {
    FixtureGame& fixture = FullGame();
    play::Game& game = fixture.Game();
    const int moving = static_cast<int>(state.range(0));
    SetMovingUnits(game.State, moving);
    // One tick first, so that every moving unit has its picture in place.
    play::Timer1Timer(game);
    BoundCopy bound;
    AddStateReads(bound, game.State,
                  game::ScanEnd(game.State.BuildingCount & 0xFF, game::BuildingSlots));
    // Per moving unit: the underlay restored, the new one captured, the picture drawn.
    bound.Add(UnitBytes, 3 * moving);
    if (moving > 0) {
        bound.Add(PaneBytes);
    }
    state.SetLabel("Timer1Timer, " + std::to_string(moving) + " moving units");
    // A tick that moves nothing takes about a microsecond: time 100 at once.
    const int batch = moving == 0 ? 100 : 1;
    RunPaired(state, bound, moving == game::UnitSlots ? 3.0 : 0, batch, [&] {
        play::Timer1Timer(game);
        fixture.App().Flush();
    });
}

void BM_Timer2Timer(benchmark::State& state) {
    FixtureGame& fixture = IncomeGame();
    play::Game& game = fixture.Game();
    // Every building pays in one tick out of an income cycle, so the cycle is
    // timed whole and the table shows the mean tick.
    constexpr int CycleTicks = game::IncomeThreshold;
    BoundCopy bound;
    for (int tick = 0; tick < CycleTicks; ++tick) {
        AddStateReads(bound, game.State, game::ActiveBuildingSlots);
    }
    state.SetLabel("Timer2Timer, 25 power plants, 25 mines on ore");
    RunPaired(state, bound, 0, 1, [&] {
        for (int tick = 0; tick < CycleTicks; ++tick) {
            play::Timer2Timer(game);
            fixture.App().Flush();
        }
    });
    for (const char* counter : {TimeCounter, BoundCounter, BytesCounter}) {
        state.counters[counter] = state.counters[counter].value / CycleTicks;
    }
}

} // namespace

BENCHMARK(BM_Timer1Timer)->Arg(0)->Arg(100)->Arg(200)->UseManualTime();
BENCHMARK(BM_Timer2Timer)->UseManualTime();

} // namespace bench
