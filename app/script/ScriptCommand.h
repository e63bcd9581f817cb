// One checked line of a script: the command and its arguments, as the parser
// reads them and the recorder writes them.
#pragma once

#include "app/script/ScriptVocabulary.h"
#include "platform/Backend.h"
#include "platform/Color.h"
#include "platform/Input.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct ScriptCommand {
    explicit ScriptCommand(Verb kind = Verb::Dump) : Kind(kind) {}

    Verb Kind;
    // Held back for the start-up's message pump (`early`).
    bool Early = false;
    TimerId Timer = TimerId::Timer1; // Tick
    std::int64_t Count = 1;          // Tick: how many; Run: milliseconds
    int X = 0;                       // Click, Move: the map pane's point
    int Y = 0;
    platform::MouseButton Button = platform::MouseButton::Left; // Click, Press
    platform::ShiftState Shift = platform::ShiftState::None;    // Click
    // Press, Hover: the control; Snap: the file; Language: the code.
    std::string Name;
    int Key = 0;                          // Key: the virtual-key code
    std::optional<platform::Rect> Area;   // Paint: none for the whole client area
    platform::ScreenSize Screen;          // Screen
    std::uint32_t Seed = 1;               // Seed
    SnapTarget Snap = SnapTarget::Window; // Snap

    // Every field alike: what a line says, and what it leaves at its default.
    bool operator==(const ScriptCommand&) const = default;
};

} // namespace app
