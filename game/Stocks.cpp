/*
 * Keeps each stock only in its icon's Tag and sends additions and refunds through the setters, so
 * that number and label change together.
 */
#include "game/Stocks.h"

#include "game/Catalogue.h"
#include "platform/Convert.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// The sum arrives in 64 bits, so 2147483600 + 100 is cut to 2147483647 instead of wrapping. The
// lower bound is the 32-bit minimum, not 0: a stock can go negative here.
std::int32_t Saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

std::int32_t Energy(const MainControls& ui) {
    return ui.Image4->Tag;
}

std::int32_t Metal(const MainControls& ui) {
    return ui.Image5->Tag;
}

void SetEnergy(MainControls& ui, std::int32_t value) {
    ui.Image4->Tag = value;
    ui.Label4->SetCaption(platform::IntToStr(value));
}

void SetMetal(MainControls& ui, std::int32_t value) {
    ui.Image5->Tag = value;
    ui.Label5->SetCaption(platform::IntToStr(value));
}

void AddEnergy(MainControls& ui, std::int64_t amount) {
    SetEnergy(ui, Saturated(static_cast<std::int64_t>(Energy(ui)) + amount));
}

void AddMetal(MainControls& ui, std::int64_t amount) {
    SetMetal(ui, Saturated(static_cast<std::int64_t>(Metal(ui)) + amount));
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
