#include "play/Movement.h"

#include "game/Catalogue.h"

namespace play {

namespace {

using game::AddWrapping;
using game::TUnit;

// The loop counter of the movement tick is eight bits wide, so it visits the
// count's low eight bits worth of slots; the table's end still bounds it.
int MovementScanEnd(std::int32_t count) {
    return game::ScanEnd(count & 0xFF, game::UnitSlots);
}

// A unit has arrived when it lies in the same step cell as its target on both
// axes. The division truncates toward zero, also for negative positions.
bool HasArrived(const TUnit& unit, int step) {
    return unit.X / step == unit.TargetX / step && unit.Y / step == unit.TargetY / step;
}

// One axis of a step: a step that passes the target is undone in the same
// tick, so off-grid units come to rest below their target.
std::int32_t StepTowards(std::int32_t position, std::int32_t target, int step) {
    if (position < target) {
        position = AddWrapping(position, step);
    }
    if (position > target) {
        position = AddWrapping(position, -step);
    }
    return position;
}

// Draws the unit where it stands now: the helicopter with its next rotor
// frame, every other unit with its own picture, and the mark if selected.
void DrawUnit(Game& game, TUnit& unit) {
    if (unit.Kind == game::LightHelicopter) {
        unit.Frame = unit.Frame + 1;
        if (unit.Frame > 1) {
            unit.Frame = 0;
        }
        game.Map.DrawUnitImage(unit.Frame + 2, unit.X, unit.Y);
    } else {
        game.Map.DrawUnitImage(unit.ImageNo - 1, unit.X, unit.Y);
    }
    if (unit.Selected == 1) {
        const game::TMark mark{unit.X, unit.Y, unit.Right, unit.Bottom};
        game.Map.DrawMark(mark);
        unit.Mark = mark;
    }
}

// Redraws and steps one unit; false when it had already arrived.
bool MoveUnit(Game& game, TUnit& unit) {
    // The extent is taken as eight bits before anything changes.
    const auto width = static_cast<std::uint8_t>(static_cast<std::uint32_t>(unit.Right) -
                                                 static_cast<std::uint32_t>(unit.X));
    const auto height = static_cast<std::uint8_t>(static_cast<std::uint32_t>(unit.Bottom) -
                                                  static_cast<std::uint32_t>(unit.Y));
    const int step = game::UnitStep(unit.Kind);
    if (HasArrived(unit, step)) {
        return false;
    }
    game.Map.RestoreUnit(unit);
    game.Map.CaptureUnit(unit);
    DrawUnit(game, unit);
    unit.OldX = unit.X;
    unit.OldY = unit.Y;
    unit.X = StepTowards(unit.X, unit.TargetX, step);
    unit.Y = StepTowards(unit.Y, unit.TargetY, step);
    unit.Right = AddWrapping(unit.X, width);
    unit.Bottom = AddWrapping(unit.Y, height);
    return true;
}

bool MoveTable(Game& game, game::UnitTable& table, std::int32_t count) {
    bool moved = false;
    const int end = MovementScanEnd(count);
    for (int slot = 1; slot <= end; ++slot) {
        if (MoveUnit(game, table[slot])) {
            moved = true;
        }
    }
    return moved;
}

bool TableArrived(const game::UnitTable& table, std::int32_t count) {
    const int end = MovementScanEnd(count);
    for (int slot = 1; slot <= end; ++slot) {
        const TUnit& unit = table[slot];
        if (!HasArrived(unit, game::UnitStep(unit.Kind))) {
            return false;
        }
    }
    return true;
}

} // namespace

bool MovementQuiet(const Game& game) {
    return TableArrived(game.State.Units, game.State.UnitCount) &&
           TableArrived(game.State.Hostiles, game.State.HostileCount);
}

bool MoveUnits(Game& game) {
    bool moved = MoveTable(game, game.State.Units, game.State.UnitCount);
    if (MoveTable(game, game.State.Hostiles, game.State.HostileCount)) {
        moved = true;
    }
    if (moved) {
        game.Map.PresentMap();
    }
    return moved;
}

} // namespace play
