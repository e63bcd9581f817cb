// Translates SDL key codes into the desktop's virtual-key codes, which the
// game's key handlers compare against, and SDL's modifier bits into the
// shift state the handlers receive.
#pragma once

#include "platform/Input.h"

#include <cstdint>
#include <optional>

namespace platform {

// The virtual-key code for an SDL key code (an SDL_Keycode value), or 0 for a
// key the layer does not report. Letters give their upper-case code, whatever
// the shift state. With numLock off the keypad gives the cursor keys, as it
// does on the desktop.
int VirtualKeyFromSdl(std::int32_t sdlKey, bool numLock);

// Shift, Ctrl and Alt from SDL's modifier bits (either side of each).
ShiftState ShiftFromSdl(unsigned modifiers);

// The mouse button for an SDL button number; nothing for the buttons the layer
// does not report (the side buttons).
std::optional<MouseButton> ButtonFromSdl(std::uint8_t sdlButton);

} // namespace platform
