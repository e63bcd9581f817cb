/*
 * Plays a long random game and checks its state after every event. Play draws a script line from
 * NextEvent, records it, runs it in the game and calls Check, which returns the first broken rule
 * as text, or an empty string when the rules hold. The constructor keeps the reserved slots and
 * the counts as they stand after the start, and later checks compare against them. The first
 * broken rule ends the run, and ReportFailure then writes the level and the recorded lines to a
 * folder.
 */
#include "SoakPlayer.h"

#include "game/Stocks.h"
#include "platform/Convert.h"
#include "platform/Form.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace hardening {

namespace {

constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// Coordinates far outside the pane, where arithmetic on them may wrap.
constexpr std::array<std::int32_t, 8> FarCoordinates{Int32Min, Int32Min + 1, -1000000, -5000, 5000,
                                                     1000000,  Int32Max - 5, Int32Max};

const std::array<const char*, 6> Buttons{"Image3", "Image6", "Image7",
                                         "Image8", "Image9", "Image10"};

// Adds in unsigned arithmetic, where overflow wraps instead of being undefined: Int32Max and 30
// give -2147483619.
std::int32_t Wrapped(std::int32_t value, std::int32_t by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(by));
}

// Leaves out Selected and Mark, so a unit that only gets selected still compares equal to its
// earlier copy. IsBlank tests those two fields separately.
FixedUnit Fixed(const game::TUnit& u) {
    return FixedUnit{u.Kind,    u.ImageNo, u.HostileTarget, u.X,    u.Y,          u.Right, u.Bottom,
                     u.TargetX, u.TargetY, u.OldX,          u.OldY, u.BuildOrder, u.Frame};
}

bool SameMark(const game::TMark& a, const game::TMark& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

bool SameBuilding(const game::TBuilding& a, const game::TBuilding& b) {
    return a.Kind == b.Kind && a.Left == b.Left && a.Top == b.Top && a.Right == b.Right &&
           a.Bottom == b.Bottom && a.Sprite == b.Sprite && a.Order == b.Order &&
           a.ShownOrder == b.ShownOrder && a.Counter == b.Counter && SameMark(a.Mark, b.Mark);
}

bool IsBlank(const game::TUnit& u) {
    return Fixed(u) == FixedUnit{} && u.Selected == 0 && u.Mark.IsZero();
}

// How many points lie strictly inside an extent, at least 1 and at most 1000.
int Extent(std::int32_t from, std::int32_t to) {
    // The difference is taken in 64 bits because two far coordinates can lie more than 32 bits
    // apart. From 10 to 40 gives 29, so a caller adding 1 + Pick(29) to 10 lands on 11 to 39. An
    // empty or reversed extent gives 1, which keeps Pick's argument positive.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{to} - from - 1, 1, 1000));
}

std::string SlotText(const char* table, int slot) {
    return std::string(table) + " slot " + std::to_string(slot) + ": ";
}

} // namespace

SoakPlayer::SoakPlayer(const std::string& levelText, std::uint32_t seed)
    : m_game(levelText, seed), m_seed(seed), m_rng(seed), m_levelText(levelText) {
    // The level is already loaded here, since constructing m_game runs "start". The copies are
    // pushed in slot order, so the first reserved slot sits at index 0; CheckReservedSlots relies
    // on that.
    const game::GameState& state = GetGame().State;
    for (int slot = game::ActiveBuildingSlots + 1; slot <= game::BuildingSlots; ++slot) {
        m_buildingsAtStart.push_back(state.Buildings[slot]);
    }
    for (int slot = game::ActiveUnitSlots + 1; slot <= game::UnitSlots; ++slot) {
        m_unitsAtStart.push_back(Fixed(state.Units[slot]));
    }
    m_unitCount = state.UnitCount;
    m_buildingCount = state.BuildingCount;
    m_hostileCount = state.HostileCount;
}

// Returns false at the first broken rule, with the report in m_failure. Only "run" lines advance
// m_virtualMs, so the game ends with the first run that reaches the limit and may overshoot it by
// almost ten seconds.
bool SoakPlayer::Play(std::int64_t virtualMs) {
    // The state is checked before any event too, so that a fault of the start is not blamed on the
    // first event.
    if (const std::string broken = Check(); !broken.empty()) {
        ReportFailure("after start: " + broken);
        return false;
    }
    while (m_virtualMs < virtualMs) {
        const std::string line = NextEvent();
        // Recorded before it runs, so the saved script ends with the line that broke the rule.
        // NextEvent also looks at the last entry to see whether a click came before.
        m_script.push_back(line);
        ++m_events;
        m_game.Execute(line);
        if (const std::string broken = Check(); !broken.empty()) {
            ReportFailure("after event " + std::to_string(m_events) + " (" + line + "): " + broken);
            return false;
        }
    }
    return true;
}

// Prints each count beside the number of filled slots, because the two can differ: a count may
// grow past its table.
std::string SoakPlayer::Summary() const {
    const game::GameState& state = m_game.State();
    std::ostringstream out;
    int units = 0;
    for (int slot = 1; slot <= game::ActiveUnitSlots; ++slot) {
        units += state.Units[slot].Kind != 0 ? 1 : 0;
    }
    int buildings = 0;
    for (int slot = 1; slot <= game::ActiveBuildingSlots; ++slot) {
        buildings += state.Buildings[slot].Kind != 0 ? 1 : 0;
    }
    out << m_events << " events, " << m_virtualMs / 1000 << " s of game time; UnitCount "
        << state.UnitCount << " (" << units << " in slots 1-100), BuildingCount "
        << state.BuildingCount << " (" << buildings << " in slots 1-50), energy "
        << game::Energy(m_game.Ui()) << ", metal " << game::Metal(m_game.Ui());
    return out.str();
}

std::string SoakPlayer::NextEvent() {
    // A selection is often followed by a purchase, as a player would go on.
    const bool afterClick = !m_script.empty() && m_script.back().rfind("click", 0) == 0;
    // The fixed 30 falls into the "press" branch, so at least 40 of 100 clicks are followed by a
    // button. Otherwise the thresholds share out 100 rolls: 30 clicks, 8 presses, 5 hovers, 5
    // moves, 8 keys, 3 paints and 41 for passing time. Adding or reordering draws changes the game
    // that a seed produces.
    const int roll = afterClick && Chance(40) ? 30 : Pick(100);
    if (roll < 30) {
        return Click();
    }
    if (roll < 38) {
        const char* mouse[] = {"", " left", " right", " middle"};
        return std::string("press ") + Buttons[Pick(6)] + mouse[Pick(4)];
    }
    if (roll < 43) {
        const char* targets[] = {"Image3", "Image6",  "Image7", "Image8",
                                 "Image9", "Image10", "Panel1", "Shape1"};
        return std::string("hover ") + targets[Pick(8)];
    }
    if (roll < 48) {
        return "move " + PanePoint();
    }
    if (roll < 56) {
        return Key();
    }
    if (roll < 59) {
        return "paint";
    }
    return RunOrTicks();
}

std::string SoakPlayer::Click() {
    const int button = Pick(100);
    const char* name = button < 55 ? "left" : button < 85 ? "right" : "middle";
    // Half of the clicks aim at a unit or building, since purely random points would often hit
    // empty ground and select nothing.
    const std::string at = Chance(50) ? ObjectPoint() : PanePoint();
    return "click " + at + " " + name + (Chance(30) ? " shift" : "");
}

// A point in and around the pane, now and then one far outside it.
std::string SoakPlayer::PanePoint() {
    if (Chance(4)) {
        return std::to_string(FarCoordinates[Pick(8)]) + " " +
               std::to_string(FarCoordinates[Pick(8)]);
    }
    // Gives x from -60 to 859 and y from -60 to 519, so points just beyond the edges come up
    // regularly.
    return std::to_string(Pick(920) - 60) + " " + std::to_string(Pick(580) - 60);
}

// A pane point inside a unit or a building that the tables hold, picked
// among the filled slots.
std::string SoakPlayer::ObjectPoint() {
    const game::GameState& state = GetGame().State;
    // Reserved slots are searched as well, so units and buildings that only the level can place
    // also get clicked.
    std::vector<const game::TUnit*> units;
    for (int slot = 1; slot <= game::UnitSlots; ++slot) {
        if (state.Units[slot].Kind != 0) {
            units.push_back(&state.Units[slot]);
        }
    }
    std::vector<const game::TBuilding*> buildings;
    for (int slot = 1; slot <= game::BuildingSlots; ++slot) {
        if (state.Buildings[slot].Kind != 0) {
            buildings.push_back(&state.Buildings[slot]);
        }
    }
    std::int64_t x = 0;
    std::int64_t y = 0;
    // With both kinds present, units are picked 60 times in 100; with one kind, that one is used.
    // With neither, x and y stay 0 and the click goes to the world's origin.
    if (!units.empty() && (buildings.empty() || Chance(60))) {
        const game::TUnit& unit = *units[Pick(static_cast<int>(units.size()))];
        // A unit is 30 pixels square, so offsets 1 to 29 stay strictly inside it.
        x = std::int64_t{unit.X} + 1 + Pick(29);
        y = std::int64_t{unit.Y} + 1 + Pick(29);
    } else if (!buildings.empty()) {
        const game::TBuilding& building = *buildings[Pick(static_cast<int>(buildings.size()))];
        x = std::int64_t{building.Left} + 1 + Pick(Extent(building.Left, building.Right));
        y = std::int64_t{building.Top} + 1 + Pick(Extent(building.Top, building.Bottom));
    }
    // Turns the world point into a pane point by adding the view offset, which is zero or
    // negative: world x 300 under ViewX -100 is pane x 200. The sum is made in 64 bits and then
    // clamped, so the script line holds a number that fits 32 bits.
    x = std::clamp<std::int64_t>(x + state.ViewX, Int32Min, Int32Max);
    y = std::clamp<std::int64_t>(y + state.ViewY, Int32Min, Int32Max);
    return std::to_string(x) + " " + std::to_string(y);
}

std::string SoakPlayer::RunOrTicks() {
    const int roll = Pick(100);
    if (roll < 65) {
        const int length = Pick(100);
        // Sixty in 100 runs last 1 to 150 ms, thirty last 150 to 1499 ms and ten last 1500 to 9999
        // ms, so short steps between inputs mix with long stretches of undisturbed play.
        const int ms = length < 60   ? 1 + Pick(150)
                       : length < 90 ? 150 + Pick(1350)
                                     : 1500 + Pick(8500);
        // This is the clock that Play's loop tests. Timer ticks and animation steps do not add to
        // it.
        m_virtualMs += ms;
        return "run " + std::to_string(ms);
    }
    if (roll < 75) {
        return "timer1 " + std::to_string(1 + Pick(30));
    }
    if (roll < 85) {
        return "timer2 " + std::to_string(1 + Pick(30));
    }
    if (roll < 93) {
        return "animate " + std::to_string(1 + Pick(5));
    }
    return "backdrop";
}

std::string SoakPlayer::Key() {
    const int roll = Pick(100);
    const char* arrows[] = {"Left", "Up", "Right", "Down"};
    if (roll < 60) {
        return std::string("key ") + arrows[Pick(4)];
    }
    if (roll < 70) {
        return "key F5";
    }
    // Any number from 0 to 255 may come, so keys the game has no use for are pressed too.
    return "key " + std::to_string(Pick(256));
}

std::string SoakPlayer::Check() {
    if (!m_game.Errors().empty()) {
        return "the error box showed: " + m_game.Errors().front();
    }
    const game::GameState& state = GetGame().State;
    // This test has to come before CheckPresentation, which uses the offset to index the world
    // image: a ViewX above 0 would give a negative column at the pane's left edge.
    if (state.ViewX < -207 || state.ViewX > 0 || state.ViewY < -354 || state.ViewY > 0) {
        return "view offset (" + std::to_string(state.ViewX) + ", " + std::to_string(state.ViewY) +
               ") outside -207..0, -354..0";
    }
    // The list is built before the loop starts, so all five checks run, in this order, even when
    // the first one fails. The first text that is not empty is the one reported.
    for (std::string broken :
         {CheckUnits(), CheckReservedSlots(), CheckStocks(), CheckCounts(), CheckPresentation()}) {
        if (!broken.empty()) {
            return broken;
        }
    }
    return {};
}

// After every third event the map is presented once more, and the pane must
// then show the world image at the view offset, pixel for pixel, however
// little of it the presentation copied.
std::string SoakPlayer::CheckPresentation() {
    // Before the first event m_events is 0, which passes, so the picture after the start is
    // compared as well.
    if (m_events % 3 != 0) {
        return {};
    }
    play::Game& game = GetGame();
    game.Map.PresentMap();
    const platform::Bitmap& world = game.Ui.Image1->Picture();
    const platform::Bitmap& surface = game.Ui.PaintBox1->OwnerForm().Surface();
    const platform::Rect pane = game.Ui.PaintBox1->BoundsInForm();
    for (int y = pane.Top; y < pane.Bottom; ++y) {
        for (int x = pane.Left; x < pane.Right; ++x) {
            // Undoes the pane's place in the form, then the view offset: the pane's column 10
            // under ViewX -207 shows world column 217.
            const int worldX = x - pane.Left - game.State.ViewX;
            const int worldY = y - pane.Top - game.State.ViewY;
            if (surface.Row(y)[x] != world.Row(worldY)[worldX]) {
                return "after a presentation the pane's pixel (" + std::to_string(x - pane.Left) +
                       ", " + std::to_string(y - pane.Top) + ") is not the world's (" +
                       std::to_string(worldX) + ", " + std::to_string(worldY) + ")";
            }
        }
    }
    return {};
}

std::string SoakPlayer::CheckUnits() const {
    const game::GameState& state = m_game.State();
    for (int slot = 1; slot <= game::UnitSlots; ++slot) {
        const game::TUnit& u = state.Units[slot];
        if (u.Kind == 0) {
            // An emptied slot must be cleared completely, including its selection and mark, not
            // just have its Kind set to 0.
            if (!IsBlank(u)) {
                return SlotText("unit", slot) + "an empty slot holds data";
            }
            continue;
        }
        if (u.Kind > 3 || u.ImageNo < 1 || u.ImageNo > 3 || u.Selected > 1) {
            return SlotText("unit", slot) + "kind " + std::to_string(u.Kind) + ", image " +
                   std::to_string(u.ImageNo) + ", selected " + std::to_string(u.Selected);
        }
        // The edges are compared with wrapping sums, because a unit near Int32Max rightly has its
        // right edge at a negative coordinate.
        if (u.Right != Wrapped(u.X, 30) || u.Bottom != Wrapped(u.Y, 30)) {
            return SlotText("unit", slot) + "x " + std::to_string(u.X) + " right " +
                   std::to_string(u.Right) + ", y " + std::to_string(u.Y) + " bottom " +
                   std::to_string(u.Bottom) + "; expected right = x + 30, bottom = y + 30";
        }
    }
    return {};
}

std::string SoakPlayer::CheckReservedSlots() const {
    const game::GameState& state = m_game.State();
    for (int slot = game::ActiveBuildingSlots + 1; slot <= game::BuildingSlots; ++slot) {
        // Slot 51 is compared with index 0 when 50 slots are active. Buildings must match in their
        // mark too, while units below are compared through Fixed and may change their selection.
        if (!SameBuilding(state.Buildings[slot],
                          m_buildingsAtStart[slot - game::ActiveBuildingSlots - 1])) {
            return SlotText("building", slot) + "changed since the level set it";
        }
    }
    for (int slot = game::ActiveUnitSlots + 1; slot <= game::UnitSlots; ++slot) {
        if (!(Fixed(state.Units[slot]) == m_unitsAtStart[slot - game::ActiveUnitSlots - 1])) {
            return SlotText("unit", slot) + "changed since the level set it";
        }
    }
    return {};
}

// The level writes its stocks as plain numbers, so each label always shows
// its stock exactly.
std::string SoakPlayer::CheckStocks() {
    const game::MainControls& ui = m_game.Ui();
    const std::int32_t energy = game::Energy(ui);
    const std::int32_t metal = game::Metal(ui);
    if (energy < 0 || metal < 0) {
        return "a stock fell below zero: energy " + std::to_string(energy) + ", metal " +
               std::to_string(metal);
    }
    // Compares text rather than numbers, so a caption of "0500" for a stock of 500 counts as
    // broken.
    if (ui.Label4->Caption() != platform::IntToStr(energy)) {
        return "Label4 shows " + ui.Label4->Caption() + ", energy is " + std::to_string(energy);
    }
    if (ui.Label5->Caption() != platform::IntToStr(metal)) {
        return "Label5 shows " + ui.Label5->Caption() + ", metal is " + std::to_string(metal);
    }
    return {};
}

std::string SoakPlayer::CheckCounts() {
    const game::GameState& state = m_game.State();
    // Each count is compared with its value at the previous check, not at the start, so a drop
    // from 12 to 11 is caught even if the level began with 5. Equal counts pass.
    if (state.UnitCount < m_unitCount || state.BuildingCount < m_buildingCount ||
        state.HostileCount < m_hostileCount) {
        return "a count fell: units " + std::to_string(m_unitCount) + " -> " +
               std::to_string(state.UnitCount) + ", buildings " + std::to_string(m_buildingCount) +
               " -> " + std::to_string(state.BuildingCount) + ", hostiles " +
               std::to_string(m_hostileCount) + " -> " + std::to_string(state.HostileCount);
    }
    m_unitCount = state.UnitCount;
    m_buildingCount = state.BuildingCount;
    m_hostileCount = state.HostileCount;
    return {};
}

// Keeps the failing run as a folder that replays it: the level and every
// event as a simulator script (the pictures are the shipped ones).
void SoakPlayer::ReportFailure(const std::string& what) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("erzfront-soak-seed-" + std::to_string(m_seed));
    std::filesystem::create_directories(dir);
    // Written in binary mode so that the level's line ends reach the replay unchanged. A later
    // failure with the same seed overwrites both files.
    std::ofstream(dir / "lev1.dat", std::ios::binary) << m_levelText;
    std::ofstream script(dir / "script.sim");
    // Repeats the two commands that InProcessGame runs before the first event, in the same order.
    script << "seed " << m_seed << "\nstart\n";
    for (const std::string& line : m_script) {
        script << line << '\n';
    }
    script << "dump\n";
    std::ostringstream out;
    out << what << "\n  replay: copy data/*.bmp into " << dir.string()
        << " and run erzfront-sim script.sim there\n  last events:";
    // The message shows at most the last 15 events; with 40 recorded it begins at index 25. The
    // script file holds them all.
    const std::size_t from = m_script.size() > 15 ? m_script.size() - 15 : 0;
    for (std::size_t i = from; i < m_script.size(); ++i) {
        out << "\n    " << m_script[i];
    }
    m_failure = out.str();
}

} // namespace hardening
