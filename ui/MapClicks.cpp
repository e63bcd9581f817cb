// Mouse presses on the map pane: the left button selects and fills the
// command panel or hands a pending placement to a worker robot, the right
// button sends the selected units to the clicked point.
#include "ui/MapClicks.h"

#include "game/Catalogue.h"
#include "game/Stocks.h"
#include "platform/Convert.h"

#include <cstdint>

namespace ui {

namespace {

using game::TBuilding;
using game::TMark;
using game::TUnit;
using play::Game;

// The world point under a pane point; the view offset is never positive.
struct WorldPoint {
    std::int32_t X;
    std::int32_t Y;
};

// A pane point far outside the pane wraps around into the world rather than overflow.
WorldPoint ToWorld(const game::GameState& state, int x, int y) {
    return {game::SubtractWrapping(x, state.ViewX), game::SubtractWrapping(y, state.ViewY)};
}

// An empty button: its whole picture filled white, which its transparency
// then leaves out.
void BlankButton(platform::Image& button) {
    platform::Canvas& canvas = button.GetCanvas();
    canvas.GetPen() = platform::Pen{platform::colors::Black, platform::PenMode::Copy};
    canvas.GetBrush() = platform::Brush{platform::colors::White, platform::BrushStyle::Solid};
    canvas.Rectangle(-2, -2, 200, 200);
}

// Blanks the command panel and erases the selection marks. With Shift the
// units stay selected and their marks stay on the map, although every
// record forgets its mark.
void ClearSelection(Game& game, bool shift) {
    for (platform::Image* button : game.Ui.CommandButtons()) {
        if (button->Tag != 0) {
            BlankButton(*button);
            button->Tag = 0;
        }
    }
    auto& state = game.State;
    const int unitEnd = game::ScanEnd(state.UnitCount, game::UnitSlots);
    const int buildingEnd = game::ScanEnd(state.BuildingCount, game::BuildingSlots);
    if (!shift) {
        for (int slot = 1; slot <= unitEnd; ++slot) {
            state.Units[slot].Selected = 0;
        }
    }
    game.Map.EraseMarks(shift ? render::UnitMarks::Keep : render::UnitMarks::Erase);
    for (int slot = 1; slot <= unitEnd; ++slot) {
        state.Units[slot].Mark = TMark{};
    }
    for (int slot = 1; slot <= buildingEnd; ++slot) {
        state.Buildings[slot].Mark = TMark{};
    }
}

// The construction buttons of a worker robot: each building's icon on the
// button of its icon number, drawn opaquely, with the building's command.
void FillConstructionButtons(Game& game) {
    const auto buttons = game.Ui.CommandButtons();
    for (int kind = game::Headquarters; kind <= game::Wall; ++kind) {
        const game::BuildingInfo& building = *game::FindBuilding(kind);
        platform::Image& button = *buttons[building.Icon - 1];
        // The wall's icon is drawn further up and left than the others.
        const int at = kind == game::Wall ? -5 : 1;
        button.GetCanvas().Draw(at, at, game.Assets.ButtonIcon(building.Icon));
        button.Tag = building.CommandCode;
    }
}

void MarkSelection(Game& game, TMark& record, const TMark& rect) {
    game.Map.DrawMark(rect);
    record = rect;
}

// Hands the pending placement to the first selected worker robot. False when
// there is none: the placement is dropped and its price goes back. A robot
// that still carries a paid order it has not built gives that one up, and its
// price goes back too.
bool HandOverPlacement(Game& game, WorldPoint at) {
    platform::PaintBox& pane = *game.Ui.PaintBox1;
    const int code = pane.Tag;
    pane.Tag = 0;
    pane.SetCursor(0);
    for (int slot = 1; slot <= game::ActiveUnitSlots; ++slot) {
        TUnit& unit = game.State.Units[slot];
        if (unit.Kind == game::WorkerRobot && unit.Selected == 1) {
            if (const game::BuildingInfo* replaced = game::FindPlacement(unit.BuildOrder)) {
                game::ReturnPrice(game.Ui, replaced->CommandCode);
            }
            unit.TargetX = at.X;
            unit.TargetY = at.Y;
            unit.BuildOrder = code;
            return true;
        }
    }
    if (const game::BuildingInfo* placement = game::FindPlacement(code)) {
        game::ReturnPrice(game.Ui, placement->CommandCode);
    }
    return false;
}

bool Hits(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
          WorldPoint at) {
    return left < at.X && at.X < right && top < at.Y && at.Y < bottom;
}

// Selects the unit under the click: without Shift the lowest slot hit alone,
// with Shift every unit hit.
void HitUnits(Game& game, WorldPoint at, bool shift) {
    auto& state = game.State;
    const int end = game::ScanEnd(state.UnitCount, game::UnitSlots);
    for (int slot = 1; slot <= end; ++slot) {
        TUnit& unit = state.Units[slot];
        if (!Hits(unit.X, unit.Y, unit.Right, unit.Bottom, at)) {
            continue;
        }
        const game::UnitInfo* info = game::FindUnit(unit.Kind);
        game.Ui.Label1->SetCaption(info != nullptr ? platform::Tr(info->Name)
                                                   : platform::Message());
        if (unit.Kind == game::WorkerRobot) {
            FillConstructionButtons(game);
        }
        state.UnitSelected = 1;
        unit.Selected = 1;
        MarkSelection(game, unit.Mark, TMark{unit.X, unit.Y, unit.Right, unit.Bottom});
        if (!shift) {
            for (int other = 1; other <= game::ActiveUnitSlots; ++other) {
                if (other != slot) {
                    state.Units[other].Selected = 0;
                }
            }
            return;
        }
    }
}

// A producing building offers its unit on the first button and shows the
// progress of an order for that unit.
void OfferProduction(Game& game, TBuilding& building, int slot) {
    const game::BuildingInfo& info = *game::FindBuilding(building.Kind);
    for (int kind = game::WorkerRobot; kind <= game::LightHelicopter; ++kind) {
        const game::UnitInfo& unit = *game::FindUnit(kind);
        if (unit.MadeBy != info.Kind) {
            continue;
        }
        platform::Image& button = *game.Ui.Image3;
        game.Ui.ImageList1->Draw(button.GetCanvas(), 0, 0, kind - 1);
        button.Tag = unit.CommandCode;
        button.Hint = platform::IntToStr(slot);
        if (building.Order == kind) {
            building.ShownOrder = static_cast<std::uint8_t>(kind);
        }
    }
}

// Every building hit among slots 1 to 50 is named and marked; the last one
// hit keeps the name and the first button.
void HitBuildings(Game& game, WorldPoint at) {
    for (int slot = 1; slot <= game::ActiveBuildingSlots; ++slot) {
        TBuilding& building = game.State.Buildings[slot];
        if (!Hits(building.Left, building.Top, building.Right, building.Bottom, at)) {
            continue;
        }
        const game::BuildingInfo* info = game::FindBuilding(building.Kind);
        if (info != nullptr && !info->Name.empty()) {
            game.Ui.Label1->SetCaption(platform::Tr(info->Name));
        }
        if (info != nullptr) {
            OfferProduction(game, building, slot);
        }
        MarkSelection(game, building.Mark,
                      TMark{building.Left, building.Top, building.Right, building.Bottom});
    }
}

void LeftClick(Game& game, platform::ShiftState shiftState, int x, int y) {
    const WorldPoint at = ToWorld(game.State, x, y);
    const bool shift = platform::HasShift(shiftState);
    game.Ui.Label2->SetCaption("");
    for (int slot = 1; slot <= game::ActiveBuildingSlots; ++slot) {
        game.State.Buildings[slot].ShownOrder = 0;
    }
    const bool placing = game.Ui.PaintBox1->Tag != 0;
    if (!placing) {
        ClearSelection(game, shift);
    }
    game.Ui.Label1->SetCaption("");
    game.State.UnitSelected = 0;
    if (placing) {
        if (HandOverPlacement(game, at)) {
            return;
        }
    } else {
        HitUnits(game, at, shift);
        HitBuildings(game, at);
    }
    game.Map.PresentMap();
}

// True when the 3 × 3 box at the click overlaps the hostile's square.
bool PointsAtHostile(const TUnit& hostile, WorldPoint at) {
    const std::int64_t hx = hostile.X;
    const std::int64_t hy = hostile.Y;
    return hx + game::UnitSize > at.X && hx < at.X + 3LL && hy + game::UnitSize > at.Y &&
           hy < at.Y + 3LL;
}

void RightClick(Game& game, int x, int y) {
    const WorldPoint at = ToWorld(game.State, x, y);
    auto& state = game.State;
    if (state.UnitSelected != 1) {
        return;
    }
    const int hostileEnd = game::ScanEnd(state.HostileCount, game::UnitSlots);
    for (int slot = 1; slot <= game::ActiveUnitSlots; ++slot) {
        TUnit& unit = state.Units[slot];
        if (unit.Selected != 1) {
            continue;
        }
        std::uint8_t hostile = 0;
        for (int h = 1; h <= hostileEnd && hostile == 0; ++h) {
            hostile = PointsAtHostile(state.Hostiles[h], at) ? 1 : 0;
        }
        unit.HostileTarget = hostile;
        // Rounded down to the unit's step grid; the division truncates toward zero.
        const int step = game::UnitStep(unit.Kind);
        unit.TargetX = (at.X / step) * step;
        unit.TargetY = (at.Y / step) * step;
    }
    game.Map.RedrawMap();
}

} // namespace

void PaintBox1MouseDown(Game& game, platform::MouseButton button, platform::ShiftState shift, int x,
                        int y) {
    if (button == platform::MouseButton::Left) {
        LeftClick(game, shift, x, y);
    } else if (button == platform::MouseButton::Right) {
        RightClick(game, x, y);
    }
}

} // namespace ui
