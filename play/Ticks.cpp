#include "play/Ticks.h"

#include "play/Construction.h"
#include "play/Income.h"
#include "play/Movement.h"
#include "play/Production.h"

namespace play {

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

} // namespace play
