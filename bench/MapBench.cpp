// The map drawing: the full redraw with every table full, the presentation
// in the map pane, and the start-up's three steps with the shipped data.
#include "bench/FixtureGame.h"
#include "bench/PairedRun.h"
#include "platform/BmpFile.h"
#include "play/LevelLoader.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

constexpr std::size_t PixelBytes = 4;
constexpr std::size_t WorldBytes =
    std::size_t{render::WorldWidth} * render::WorldHeight * PixelBytes;
constexpr std::size_t PaneBytes = std::size_t{render::PaneWidth} * render::PaneHeight * PixelBytes;
constexpr std::size_t UnitBytes = std::size_t{game::UnitSize} * game::UnitSize * PixelBytes;

std::size_t BytesOf(const platform::Bitmap& bitmap) {
    return static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * PixelBytes;
}

FixtureGame& FullGame() {
    static FixtureGame fixture(FullLevelText());
    return fixture;
}

FixtureGame& ShippedGame() {
    static FixtureGame fixture("");
    return fixture;
}

// The sprites a full redraw draws, one piece each, in its order.
void AddRedrawSprites(BoundCopy& bound, const play::Game& game) {
    const game::GameState& state = game.State;
    bound.Add(BytesOf(game.Assets.OreSprite), game::DepositSlots);
    for (int slot = 1; slot <= game::ScanEnd(state.BuildingCount, game::BuildingSlots); ++slot) {
        const std::uint8_t sprite = state.Buildings[slot].Sprite;
        if (sprite != 0 && sprite < game.Assets.BuildingSprites.size()) {
            bound.Add(BytesOf(game.Assets.BuildingSprites[sprite]));
        }
    }
    for (int slot = 1; slot <= game::ScanEnd(state.UnitCount, game::UnitSlots); ++slot) {
        if (state.Units[slot].ImageNo != 0) {
            bound.Add(UnitBytes);
        }
    }
}

void BM_RedrawMap(benchmark::State& state) {
    play::Game& game = FullGame().Game();
    BoundCopy bound;
    bound.Add(WorldBytes);
    AddRedrawSprites(bound, game);
    state.SetLabel("RedrawMap, 3 deposits, 250 buildings, 200 units");
    RunPaired(state, bound, 2.0, 1, [&] { game.Map.RedrawMap(); });
}

void BM_PresentMap(benchmark::State& state) {
    play::Game& game = FullGame().Game();
    BoundCopy bound;
    bound.Add(PaneBytes);
    state.SetLabel("PresentMap, 793 x 446 into the window");
    RunPaired(state, bound, 1.5, 1, [&] { game.Map.PresentMap(); });
}

// The start-up's bytes: the ground tiled into the world image and copied to
// Background; each picture file read and each bitmap made from it; the
// deposits drawn and the underlays taken by the level; then the full redraw.
void AddStartUpCopies(BoundCopy& bound, const play::Game& game, const platform::Bitmap& tile) {
    const render::Assets& assets = game.Assets;
    bound.Add(BytesOf(tile));
    bound.Add(WorldBytes, 2);
    bound.Add(BytesOf(assets.OreSprite), 2);
    bound.Add(BytesOf(assets.HeadquartersIcon), 2);
    for (int sprite = 1; sprite <= 6; ++sprite) {
        bound.Add(BytesOf(assets.BuildingSprites[sprite]), 2);
    }
    bound.Add(BytesOf(assets.OreSprite), game::DepositSlots);
    bound.Add(UnitBytes, game::ScanEnd(game.State.UnitCount, game::UnitSlots));
    bound.Add(WorldBytes);
    AddRedrawSprites(bound, game);
    bound.Add(PaneBytes);
}

void BM_StartUp(benchmark::State& state) {
    FixtureGame& fixture = ShippedGame();
    play::Game& game = fixture.Game();
    platform::Bitmap tile;
    fixture.InFolder([&] { tile = platform::LoadBmp("boden.bmp"); });
    BoundCopy bound;
    AddStartUpCopies(bound, game, tile);
    state.SetLabel("Start-up: PrepareMap, LoadLevel, RedrawMap");
    fixture.InFolder([&] {
        RunPaired(
            state, bound, 0, 1, [&] { game.State = game::GameState{}; },
            [&] {
                game.Map.PrepareMap();
                play::LoadLevel(game);
                game.Map.RedrawMap();
            });
    });
}

} // namespace

BENCHMARK(BM_RedrawMap)->UseManualTime();
BENCHMARK(BM_PresentMap)->UseManualTime();
BENCHMARK(BM_StartUp)->UseManualTime();

} // namespace bench
