// The command buttons: a press buys what the button's command names, a unit
// at the selected factory or a building to be placed; the mouse over a button
// shows its name and price.
#include "ui/CommandPanel.h"

#include "game/Catalogue.h"
#include "game/Stocks.h"
#include "platform/Convert.h"

#include <string>

namespace ui {

namespace {

using game::CommandInfo;
using play::Game;

bool CanAfford(const game::MainControls& ui, const CommandInfo& command) {
    if (command.ChargesEnergy && game::Energy(ui) < command.Cost.Energy) {
        return false;
    }
    return game::Metal(ui) >= command.Cost.Metal;
}

bool WithinLimit(const game::GameState& state, const CommandInfo& command) {
    if (command.Unit) {
        return state.UnitCount < game::UnitPurchaseLimit;
    }
    return state.BuildingCount < game::BuildingPurchaseLimit;
}

void Charge(game::MainControls& ui, const CommandInfo& command) {
    if (command.ChargesEnergy) {
        game::AddEnergy(ui, -static_cast<std::int64_t>(command.Cost.Energy));
    }
    game::AddMetal(ui, -static_cast<std::int64_t>(command.Cost.Metal));
}

// A unit goes into production at the factory named by the button's hint. A
// factory that is already producing takes no second order, but shows the
// progress of the one it has, as a purchase there would.
void BuyUnit(Game& game, const platform::Image& sender, const CommandInfo& command) {
    game::TBuilding& factory = game.State.Buildings[platform::StrToInt(sender.Hint)];
    if (factory.Order != 0) {
        factory.ShownOrder = factory.Order;
        return;
    }
    Charge(game.Ui, command);
    factory.Order = static_cast<std::uint8_t>(*command.Unit);
    factory.ShownOrder = factory.Order;
}

// A building becomes the pending placement; one that was still pending is
// replaced and its price goes back.
void BuyBuilding(Game& game, const CommandInfo& command) {
    Charge(game.Ui, command);
    platform::PaintBox& pane = *game.Ui.PaintBox1;
    if (const game::BuildingInfo* replaced = game::FindPlacement(pane.Tag)) {
        game::ReturnPrice(game.Ui, replaced->CommandCode);
    }
    const game::BuildingInfo& placement = *game::FindPlacement(command.PlacementCode);
    pane.SetCursor(placement.CursorId);
    pane.Tag = placement.PlacementCode;
}

void Buy(Game& game, const platform::Image& sender) {
    const CommandInfo* command = game::FindCommand(sender.Tag);
    if (command == nullptr || !CanAfford(game.Ui, *command) || !WithinLimit(game.State, *command)) {
        return;
    }
    if (command->Unit) {
        BuyUnit(game, sender, *command);
    } else {
        BuyBuilding(game, *command);
    }
}

} // namespace

void Image3MouseDown(Game& game, platform::Image& sender, platform::MouseButton /*button*/,
                     platform::ShiftState /*shift*/, int /*x*/, int /*y*/) {
    // Every mouse button buys alike.
    Buy(game, sender);
    game.Map.PresentMap();
}

void Image3MouseMove(Game& game, platform::Image& sender, platform::ShiftState /*shift*/, int /*x*/,
                     int /*y*/) {
    if (sender.Tag == 0) {
        game.Ui.Label3->SetCaption("");
    } else if (const CommandInfo* command = game::FindCommand(sender.Tag)) {
        game.Ui.Label3->SetCaption(platform::Tr(command->Tooltip));
    }
}

void Panel1MouseMove(Game& game, platform::ShiftState /*shift*/, int /*x*/, int /*y*/) {
    game.Ui.Label3->SetCaption("");
}

} // namespace ui
