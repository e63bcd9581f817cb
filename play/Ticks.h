// The three timer handlers of the main window: the 100 ms tick moves the
// units and advances production, the 50 ms tick erects buildings and pays
// income, the 250 ms tick does nothing.
#pragma once

#include "play/Game.h"

#include <cstdint>

namespace play {

// Movement of Units and Hostiles, one presentation if anything moved, then production.
void Timer1Timer(Game& game);
// Construction, then income.
void Timer2Timer(Game& game);
// The animation timer: it changes nothing; the helicopter's rotor turns with movement.
void AnimateTimer(Game& game);

// How many of the next ticks of each handler change nothing but the income
// counters while no input arrives; QuietForever when none will. The answer
// holds up to the first tick, of any of the three, that is not quiet.
inline constexpr std::int64_t QuietForever = INT64_MAX;
std::int64_t QuietTimer1Ticks(const Game& game);
std::int64_t QuietTimer2Ticks(const Game& game);
std::int64_t QuietAnimateTicks(const Game& game);

} // namespace play
