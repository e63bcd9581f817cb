// Feeds arbitrary bytes to the game as its level file "lev1.dat", loaded by
// the game's own loader with the shipped pictures, then plays a little on
// what was loaded: ticks of every timer, selecting the first unit and the
// first building, a construction order, a move order, a unit purchase run to
// completion, scrolling and the status line. A malformed level must end in
// platform::Error, which the error box would show; anything else escaping,
// or a sanitizer report, is a finding.
//
// With ERZFRONT_FUZZ_CHECK_RESET set, every input is also played on a game
// started afresh with the input as its level, and the two final states must
// agree: that checks that PreparedGame::Reset leaves nothing behind.
#include "app/script/StateJson.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/PreparedGame.h"
#include "platform/Error.h"
#include "play/LevelLoader.h"
#include "play/Ticks.h"
#include "ui/CommandPanel.h"
#include "ui/MapClicks.h"
#include "ui/Scrolling.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>

namespace {

using play::Game;

// Runs one handler as the window layer would: an error it raises is what the
// error box shows, and play goes on.
template <class Handler> void Guarded(Handler&& handler) {
    try {
        handler();
    } catch (const platform::Error&) {
    }
}

void Ticks(Game& game, void (*tick)(Game&), int count) {
    for (int i = 0; i < count; ++i) {
        Guarded([&] { tick(game); });
    }
}

// The pane point over a world position, held within the range of a mouse
// coordinate.
int PaneCoordinate(std::int64_t world, std::int32_t view) {
    return static_cast<int>(std::clamp<std::int64_t>(world + view, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void Click(Game& game, platform::MouseButton button, std::int64_t worldX, std::int64_t worldY) {
    const int x = PaneCoordinate(worldX, game.State.ViewX);
    const int y = PaneCoordinate(worldY, game.State.ViewY);
    Guarded([&] { ui::PaintBox1MouseDown(game, button, platform::ShiftState::None, x, y); });
}

void Press(Game& game, platform::Image& button) {
    Guarded([&] {
        ui::Image3MouseMove(game, button, platform::ShiftState::None, 24, 24);
        ui::Image3MouseDown(game, button, platform::MouseButton::Left, platform::ShiftState::None,
                            24, 24);
    });
}

// The first filled unit slot within the count, or 0.
int FirstUnit(const game::GameState& state) {
    const int end = game::ScanEnd(state.UnitCount, game::UnitSlots);
    for (int slot = 1; slot <= end; ++slot) {
        if (state.Units[slot].Kind != 0) {
            return slot;
        }
    }
    return 0;
}

// The first filled building slot that can be selected, or 0.
int FirstBuilding(const game::GameState& state) {
    for (int slot = 1; slot <= game::ActiveBuildingSlots; ++slot) {
        if (state.Buildings[slot].Kind != 0) {
            return slot;
        }
    }
    return 0;
}

// Selects the unit, buys the construction on button `choice` (or the first
// offered) if it is a robot, places it where the unit stands, lets it be
// erected, then sends the unit a little way.
void PlayUnit(Game& game, int slot, std::size_t choice) {
    const game::TUnit& unit = game.State.Units[slot];
    Click(game, platform::MouseButton::Left, std::int64_t{unit.X} + 15, std::int64_t{unit.Y} + 15);
    const auto buttons = game.Ui.CommandButtons();
    platform::Image* button = buttons[choice % buttons.size()];
    if (button->Tag == 0) {
        const auto offered = std::find_if(buttons.begin(), buttons.end(),
                                          [](const platform::Image* b) { return b->Tag != 0; });
        button = offered != buttons.end() ? *offered : buttons[0];
    }
    Press(game, *button);
    Click(game, platform::MouseButton::Left, std::int64_t{unit.X} + 2, std::int64_t{unit.Y} + 2);
    Ticks(game, play::Timer1Timer, 2);
    Ticks(game, play::Timer2Timer, 2);
    Click(game, platform::MouseButton::Left, std::int64_t{unit.X} + 15, std::int64_t{unit.Y} + 15);
    Click(game, platform::MouseButton::Right, std::int64_t{unit.X} + 40, std::int64_t{unit.Y} + 40);
    Ticks(game, play::Timer1Timer, 5);
}

// Selects the building, buys what its first button offers and runs the
// production to its end, then lets income accrue.
void PlayBuilding(Game& game, int slot) {
    const game::TBuilding& building = game.State.Buildings[slot];
    const std::int64_t x = (std::int64_t{building.Left} + building.Right) / 2;
    const std::int64_t y = (std::int64_t{building.Top} + building.Bottom) / 2;
    Click(game, platform::MouseButton::Left, x, y);
    Press(game, *game.Ui.Image3);
    Ticks(game, play::Timer1Timer, 101);
    Ticks(game, play::Timer2Timer, 51);
}

void Play(Game& game, std::size_t choice) {
    Ticks(game, play::Timer1Timer, 1);
    Ticks(game, play::Timer2Timer, 1);
    Ticks(game, play::AnimateTimer, 1);
    Guarded([&] { ui::FormKeyDown(game, platform::keys::Left, platform::ShiftState::None); });
    Guarded([&] { ui::FormKeyDown(game, platform::keys::Up, platform::ShiftState::None); });
    // Production first: while nothing moves, its hundred ticks present nothing.
    if (const int building = FirstBuilding(game.State)) {
        PlayBuilding(game, building);
    }
    if (const int unit = FirstUnit(game.State)) {
        PlayUnit(game, unit, choice);
    }
    Guarded([&] { ui::PaintBox1MouseMove(game, platform::ShiftState::None, 400, 200); });
}

void LoadAndPlay(Game& game, std::size_t choice) {
    // As the show handler: an error in loading skips the redraw.
    Guarded([&] {
        play::LoadLevel(game);
        game.Map.RedrawMap();
    });
    Play(game, choice);
}

void WriteLevel(const std::uint8_t* data, std::size_t size) {
    std::ofstream file(play::LevelFileName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The dump without the error list: the prepared game never shows its errors.
std::string DumpWithoutErrors(app::Simulator& runner) {
    std::string dump = app::DumpState(*runner.MainForm(), *runner.App());
    return dump.substr(0, dump.find(",\"errors\":"));
}

void CheckAgainstFreshGame(app::Simulator& prepared, std::size_t choice) {
    std::ostringstream out;
    std::ostringstream err;
    app::Simulator fresh(out, err);
    fresh.Execute("start");
    Play(fresh.MainForm()->GetGame(), choice);
    const bool sameState = DumpWithoutErrors(prepared) == DumpWithoutErrors(fresh);
    const bool sameWorld =
        prepared.MainForm()->Ui().Image1->Picture() == fresh.MainForm()->Ui().Image1->Picture();
    if (!sameState || !sameWorld) {
        std::fprintf(stderr, "reset game and fresh game differ (state %d, world %d)\n%s\n%s\n",
                     sameState, sameWorld, DumpWithoutErrors(prepared).c_str(),
                     DumpWithoutErrors(fresh).c_str());
        std::abort();
    }
}

std::unique_ptr<fuzz::FuzzFolder> folder;
std::unique_ptr<fuzz::PreparedGame> prepared;
bool checkReset = false;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::AnchorCommandLine(argc, argv);
    folder = std::make_unique<fuzz::FuzzFolder>();
    prepared = std::make_unique<fuzz::PreparedGame>();
    checkReset = std::getenv("ERZFRONT_FUZZ_CHECK_RESET") != nullptr;
    std::atexit([] {
        prepared.reset();
        folder.reset();
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteLevel(data, size);
    prepared->Reset();
    LoadAndPlay(prepared->GetGame(), size);
    if (checkReset) {
        CheckAgainstFreshGame(prepared->Runner(), size);
    }
    return 0;
}
