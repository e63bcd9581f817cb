// Tests of the key table: SDL key codes become the desktop's virtual-key codes.
#include "platform/sdl/SdlKeys.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks VirtualKeyFromSdl against a table: a row holds an SDL key code, the num lock state and
// the virtual-key code that must come back. One loop runs through the rows, and since EXPECT_EQ
// does not stop the test, a wrong row still lets the later ones be checked, with Name telling them
// apart.
struct KeyCase {
    SDL_Keycode Sdl;
    bool NumLock;
    // 0 means that the key has no virtual-key code, as for the unknown key and the media key.
    int Expected;
    const char* Name;
};

TEST(SdlKeysTest, GivesTheDesktopsVirtualKeyCodes) {
    // Letters come in as lower-case codes and go out as upper-case ones: SDLK_a is 97 and gives
    // 65. Num lock decides the keypad: SDLK_KP_8 without it gives 38, the same as SDLK_UP.
    const KeyCase cases[] = {
        {SDLK_LEFT, true, 37, "left"},
        {SDLK_UP, true, 38, "up"},
        {SDLK_RIGHT, true, 39, "right"},
        {SDLK_DOWN, true, 40, "down"},
        {SDLK_F1, true, 112, "F1"},
        {SDLK_F5, true, 116, "F5"},
        {SDLK_F12, true, 123, "F12"},
        {SDLK_a, true, 65, "a as A"},
        {SDLK_z, true, 90, "z as Z"},
        {SDLK_0, true, 48, "0"},
        {SDLK_9, true, 57, "9"},
        {SDLK_RETURN, true, 13, "return"},
        {SDLK_KP_ENTER, true, 13, "keypad enter"},
        {SDLK_ESCAPE, true, 27, "escape"},
        {SDLK_SPACE, true, 32, "space"},
        {SDLK_TAB, true, 9, "tab"},
        {SDLK_BACKSPACE, true, 8, "backspace"},
        {SDLK_DELETE, true, 46, "delete"},
        {SDLK_INSERT, true, 45, "insert"},
        {SDLK_HOME, true, 36, "home"},
        {SDLK_END, true, 35, "end"},
        {SDLK_PAGEUP, true, 33, "page up"},
        {SDLK_PAGEDOWN, true, 34, "page down"},
        {SDLK_LSHIFT, true, 16, "left shift"},
        {SDLK_RSHIFT, true, 16, "right shift"},
        {SDLK_RCTRL, true, 17, "right control"},
        {SDLK_LALT, true, 18, "left alt"},
        {SDLK_KP_0, true, 96, "keypad 0"},
        {SDLK_KP_1, true, 97, "keypad 1"},
        {SDLK_KP_9, true, 105, "keypad 9"},
        {SDLK_KP_8, false, 38, "keypad 8 without num lock"},
        {SDLK_KP_4, false, 37, "keypad 4 without num lock"},
        {SDLK_KP_5, false, 12, "keypad 5 without num lock"},
        {SDLK_KP_0, false, 45, "keypad 0 without num lock"},
        {SDLK_KP_PERIOD, false, 46, "keypad period without num lock"},
        {0xE4, true, 222, "German a umlaut"},
        {SDLK_UNKNOWN, true, 0, "unknown"},
        {SDLK_AUDIONEXT, true, 0, "a media key"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(c.Expected, VirtualKeyFromSdl(c.Sdl, c.NumLock)) << c.Name;
    }
}

} // namespace
} // namespace platform
