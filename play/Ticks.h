// The three timer handlers of the main window: the 100 ms tick moves the
// units and advances production, the 50 ms tick erects buildings and pays
// income, the 250 ms tick does nothing.
#pragma once

#include "play/Game.h"

namespace play {

// Movement of Units and Hostiles, one presentation if anything moved, then production.
void Timer1Timer(Game& game);
// Construction, then income.
void Timer2Timer(Game& game);
// The animation timer: it changes nothing; the helicopter's rotor turns with movement.
void AnimateTimer(Game& game);

} // namespace play
