// The two resource stocks, held in the Tag of the energy and metal icons and
// shown in their labels, and the refund of a purchase that came to nothing.
// Whoever changes a stock shows it in the same step.
#pragma once

#include "game/MainControls.h"

#include <cstdint>

namespace game {

std::int32_t Energy(const MainControls& ui);
std::int32_t Metal(const MainControls& ui);

// Sets the stock and writes it into its label as decimal text.
void SetEnergy(MainControls& ui, std::int32_t value);
void SetMetal(MainControls& ui, std::int32_t value);

// Adds to a stock (a negative amount takes away). The result stays within the
// 32-bit range: a stock that would pass 2147483647 stays there.
void AddEnergy(MainControls& ui, std::int64_t amount);
void AddMetal(MainControls& ui, std::int64_t amount);

// Gives back the price of a command whose purchase came to nothing (a unit
// that found no slot, a building that was never placed or never erected).
// Both stock labels show the stocks afterwards, changed or not.
void ReturnPrice(MainControls& ui, int commandCode);

} // namespace game
