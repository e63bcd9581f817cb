/*
 * Maps SDL key codes to virtual-key codes by arithmetic where both sides run in sequence and by
 * switch where they do not. Function keys are tried first, then characters, the keypad and named
 * keys; a table answers 0 for a key it does not know, which sends the search on to the next one.
 * The modifier bits and mouse buttons are translated separately, and nothing here keeps state
 * between calls.
 */
#include "platform/sdl/SdlKeys.h"

#include "platform/Input.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>

namespace platform {

namespace {

// Virtual-key codes without a name in Input.h, used only here.
constexpr int Clear = 12;
constexpr int Pause = 19;
constexpr int CapsLock = 20;
constexpr int Snapshot = 44;
constexpr int LeftWin = 91;
constexpr int RightWin = 92;
constexpr int Apps = 93;
// The base of the keypad digits, which take 96 to 105, directly below Multiply.
constexpr int Numpad0 = 96;
constexpr int Multiply = 106;
constexpr int Add = 107;
constexpr int Subtract = 109;
constexpr int Decimal = 110;
constexpr int Divide = 111;
constexpr int NumLock = 144;
constexpr int ScrollLock = 145;

// The keypad's keys 1 to 9 and 0 with numLock off, in the order of SDLK_KP_1..SDLK_KP_0.
constexpr int KeypadCursorKeys[10] = {keys::End,    keys::Down,  keys::PageDown, keys::Left,
                                      Clear,        keys::Right, keys::Home,     keys::Up,
                                      keys::PageUp, keys::Insert};

// Keys whose SDL code is a character: letters, digits and the keys that sit
// where the desktop has its punctuation ("OEM") keys, German ones included.
int CharacterKey(std::int32_t sdlKey) {
    // SDL's letter and digit codes are their ASCII characters, so the distance from the first one
    // carries over: SDLK_c is 2 past SDLK_a and gives 'C', 67.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return 'A' + (sdlKey - SDLK_a);
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return '0' + (sdlKey - SDLK_0);
    }
    switch (sdlKey) {
    // SDL's codes follow the keyboard layout, so keys of different layouts share a result here:
    // the semicolon and ü both give 186. The umlauts are written as their Latin-1 numbers because
    // SDL has no names for them.
    case SDLK_SEMICOLON:
    case 0xFC: // ü
        return 186;
    case SDLK_EQUALS:
    case SDLK_PLUS:
        return 187;
    case SDLK_COMMA:
        return 188;
    case SDLK_MINUS:
        return 189;
    case SDLK_PERIOD:
        return 190;
    case SDLK_SLASH:
    case SDLK_HASH:
        return 191;
    case SDLK_BACKQUOTE:
    case 0xF6: // ö
        return 192;
    case SDLK_LEFTBRACKET:
    case 0xDF: // ß
        return 219;
    case SDLK_BACKSLASH:
    case SDLK_CARET:
        return 220;
    case SDLK_RIGHTBRACKET:
    case 0xB4: // the acute accent key
        return 221;
    case SDLK_QUOTE:
    case 0xE4: // ä
        return 222;
    case SDLK_LESS:
        return 226;
    default:
        return 0;
    }
}

// Translates the keypad. numLock changes only the digits and the period; Enter and the arithmetic
// keys give the same code either way.
int KeypadKey(std::int32_t sdlKey, bool numLock) {
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_0) {
        // SDL orders the keypad as 1 to 9 and then 0, so index is 0 for the 1 and 9 for the 0.
        const int index = static_cast<int>(sdlKey - SDLK_KP_1);
        if (!numLock) {
            return KeypadCursorKeys[index];
        }
        // The 3 has index 2 and gives 96 + 1 + 2 = 99. The 0 needs its own case, since its index 9
        // would give 106, which is Multiply.
        return sdlKey == SDLK_KP_0 ? Numpad0 : Numpad0 + 1 + index;
    }
    switch (sdlKey) {
    case SDLK_KP_PERIOD:
        return numLock ? Decimal : keys::Delete;
    case SDLK_KP_ENTER:
        // Handlers can't tell the keypad's Enter from the main Return key.
        return keys::Return;
    case SDLK_KP_MULTIPLY:
        return Multiply;
    case SDLK_KP_PLUS:
        return Add;
    case SDLK_KP_MINUS:
        return Subtract;
    case SDLK_KP_DIVIDE:
        return Divide;
    default:
        return 0;
    }
}

// Keys with a name: editing and cursor keys, modifiers and locks.
int NamedKey(std::int32_t sdlKey) {
    switch (sdlKey) {
    case SDLK_BACKSPACE:
        return keys::Back;
    case SDLK_TAB:
        return keys::Tab;
    case SDLK_RETURN:
        return keys::Return;
    case SDLK_ESCAPE:
        return keys::Escape;
    case SDLK_SPACE:
        return keys::Space;
    case SDLK_PAGEUP:
        return keys::PageUp;
    case SDLK_PAGEDOWN:
        return keys::PageDown;
    case SDLK_END:
        return keys::End;
    case SDLK_HOME:
        return keys::Home;
    case SDLK_LEFT:
        return keys::Left;
    case SDLK_UP:
        return keys::Up;
    case SDLK_RIGHT:
        return keys::Right;
    case SDLK_DOWN:
        return keys::Down;
    case SDLK_INSERT:
        return keys::Insert;
    case SDLK_DELETE:
        return keys::Delete;
    // The left and right keys of Shift, Ctrl and Alt fold into one code each, while the two GUI
    // keys below stay apart.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return keys::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return keys::Control;
    case SDLK_LALT:
    case SDLK_RALT:
        return keys::Menu;
    case SDLK_PAUSE:
        return Pause;
    case SDLK_CAPSLOCK:
        return CapsLock;
    case SDLK_PRINTSCREEN:
        return Snapshot;
    case SDLK_LGUI:
        return LeftWin;
    case SDLK_RGUI:
        return RightWin;
    case SDLK_APPLICATION:
        return Apps;
    case SDLK_NUMLOCKCLEAR:
        return NumLock;
    case SDLK_SCROLLLOCK:
        return ScrollLock;
    default:
        return 0;
    }
}

} // namespace

// The function keys come in two runs because SDL's codes leave a gap between F12 and F13, while
// the virtual-key codes go straight on: SDLK_F13 gives keys::F12 + 1.
int VirtualKeyFromSdl(std::int32_t sdlKey, bool numLock) {
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return keys::F1 + static_cast<int>(sdlKey - SDLK_F1);
    }
    if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F24) {
        return keys::F12 + 1 + static_cast<int>(sdlKey - SDLK_F13);
    }
    // A result of 0 means "not in this table", so none of the tables may use 0 as a real code.
    if (const int key = CharacterKey(sdlKey); key != 0) {
        return key;
    }
    if (const int key = KeypadKey(sdlKey, numLock); key != 0) {
        return key;
    }
    return NamedKey(sdlKey);
}

ShiftState ShiftFromSdl(unsigned modifiers) {
    ShiftState shift = ShiftState::None;
    // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each hold the bits of both sides, so one bit of the pair
    // is enough.
    if ((modifiers & KMOD_SHIFT) != 0) {
        shift = shift | ShiftState::Shift;
    }
    if ((modifiers & KMOD_CTRL) != 0) {
        shift = shift | ShiftState::Ctrl;
    }
    if ((modifiers & KMOD_ALT) != 0) {
        shift = shift | ShiftState::Alt;
    }
    return shift;
}

std::optional<MouseButton> ButtonFromSdl(std::uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace platform
