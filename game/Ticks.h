// The timed steps of the game, one call per timer tick: the 100 ms tick moves
// the units and advances production, the 50 ms tick erects buildings and pays
// income, the 250 ms tick does nothing.
#pragma once

#include "game/Game.h"

#include <cstdint>

namespace game {

// Movement of Units and Hostiles, one presentation if anything moved, then production.
void Timer1Timer(Game& game);
// Construction, then income.
void Timer2Timer(Game& game);
// The animation timer: it changes nothing; the helicopter's rotor turns with movement.
void AnimateTimer(Game& game);

// The parts of the ticks, for the tests and the benchmarks.
bool MoveUnits(Game& game); // both tables; true when anything moved (presents then)
void ProductionStep(Game& game);
bool ConstructionStep(Game& game); // false when no building slot was free (the tick ends)
void IncomeStep(Game& game);

// Fills a building slot, draws the building and redraws the whole map.
void ErectBuilding(Game& game, std::int32_t x, std::int32_t y, std::uint8_t sprite,
                   std::int32_t slot, std::uint8_t kind, const platform::Bitmap& bitmap);

// Gives back the price of a command whose purchase came to nothing (a unit
// that found no slot, a building that was never placed or never erected).
// Both stock labels show the stocks afterwards, changed or not.
void ReturnPrice(MainControls& ui, int commandCode);

} // namespace game
