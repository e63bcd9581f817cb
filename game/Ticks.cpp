// The three timer handlers of the main window, and the refund that the
// steps and the command handlers share.
#include "game/Ticks.h"

#include "game/Catalogue.h"
#include "game/Stocks.h"

namespace game {

void Timer1Timer(Game& game) {
    MoveUnits(game);
    ProductionStep(game);
}

void Timer2Timer(Game& game) {
    // A construction that found every building slot taken ends the tick
    // before the income is paid.
    if (!ConstructionStep(game)) {
        return;
    }
    IncomeStep(game);
}

void AnimateTimer(Game& /*game*/) {
    // The rotor turns with the movement tick; this timer has nothing to do.
}

void ReturnPrice(MainControls& ui, int commandCode) {
    const CommandInfo* command = FindCommand(commandCode);
    if (command == nullptr) {
        return;
    }
    AddEnergy(ui, command->ChargesEnergy ? command->Cost.Energy : 0);
    AddMetal(ui, command->Cost.Metal);
}

} // namespace game
