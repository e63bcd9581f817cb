// Mouse buttons, modifier keys and the virtual-key codes of the keys the layer reports.
#pragma once

namespace platform {

enum class MouseButton { Left, Right, Middle };

// Modifier keys held during an input event; combine with |.
enum class ShiftState : unsigned { None = 0, Shift = 1, Ctrl = 2, Alt = 4 };

constexpr ShiftState operator|(ShiftState a, ShiftState b) {
    return static_cast<ShiftState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasShift(ShiftState s) {
    return (static_cast<unsigned>(s) & static_cast<unsigned>(ShiftState::Shift)) != 0;
}

// Virtual-key codes (the desktop's numbering).
namespace keys {
constexpr int Back = 8;
constexpr int Pause = 19;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Shift = 16;
constexpr int Control = 17;
constexpr int Menu = 18;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
constexpr int P = 80;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int F1 = 112;
constexpr int F5 = 116;
constexpr int F12 = 123;
// The keys that carry + and - beside the letters (= and - on a US keyboard).
constexpr int OemPlus = 187;
constexpr int OemMinus = 189;
} // namespace keys

} // namespace platform
