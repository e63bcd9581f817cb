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

std::int64_t QuietTimer1Ticks(const Game& game) {
    // Movement and production depend on nothing the quiet ticks count, so
    // a quiet tick is followed by quiet ticks until input changes the game.
    return MovementQuiet(game) && ProductionQuiet(game) ? QuietForever : 0;
}

std::int64_t QuietTimer2Ticks(const Game& game) {
    if (!ConstructionQuiet(game)) {
        return 0;
    }
    const std::int64_t income = QuietIncomeSteps(game);
    return income == NeverPays ? QuietForever : income;
}

std::int64_t QuietAnimateTicks(const Game& /*game*/) {
    return QuietForever;
}

} // namespace play
