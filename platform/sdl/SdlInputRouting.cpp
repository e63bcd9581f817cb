/*
 * Sorts SDL events into mouse buttons, moves, keys and the rest, and passes each to the
 * application together with the form that the derived class finds for it. Presses and releases
 * keep a mask of held buttons, and the derived class hears through Released() when that mask is
 * empty, so it can let go of the form that holds the moves.
 */
#include "platform/sdl/SdlInputRouting.h"

#include "platform/sdl/SdlKeys.h"

#include <SDL.h>

namespace platform {

namespace {

// The key that, with Alt, closes the window that has the keys.
constexpr int CloseKey = keys::F1 + 3;

} // namespace

void SdlInputRouting::Route(Application& app, const SDL_Event& event) {
    if (app.Terminated()) {
        return;
    }
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!FromOwnTouch(event.button.which)) {
            RouteButton(app, event);
        }
        break;
    case SDL_MOUSEMOTION:
        if (!FromOwnTouch(event.motion.which)) {
            const FormPoint at = MoveAt(event.motion.windowID, event.motion.x, event.motion.y);
            if (at.Target != nullptr) {
                app.MouseMove(*at.Target, ShiftFromSdl(SDL_GetModState()), at.X, at.Y);
            }
        }
        break;
    case SDL_KEYDOWN:
        RouteKey(app, event);
        break;
    case SDL_QUIT:
        // A request to end the program becomes a close request to the main form; without a main
        // form it has no effect.
        if (Form* main = app.MainForm()) {
            app.CloseRequested(*main);
        }
        break;
    default:
        RouteOther(app, event);
        break;
    }
}

bool SdlInputRouting::FromOwnTouch(std::uint32_t mouse) const {
    return m_ownTouches && mouse == SDL_TOUCH_MOUSEID;
}

void SdlInputRouting::RouteButton(Application& app, const SDL_Event& event) {
    if (event.type == SDL_MOUSEBUTTONUP) {
        // SDL_BUTTON gives one bit per button: with left (1) and right (4) held the mask is 5, and
        // letting go of the left leaves 4, so Released() waits for the right one.
        m_buttons &= ~SDL_BUTTON(event.button.button);
        if (m_buttons == 0) {
            Released();
        }
        return;
    }
    // Noted before the button is translated, so that a button the layer does not report still
    // counts as held until its release.
    m_buttons |= SDL_BUTTON(event.button.button);
    const std::optional<MouseButton> button = ButtonFromSdl(event.button.button);
    if (!button) {
        return;
    }
    const FormPoint at = PressAt(event.button.windowID, event.button.x, event.button.y);
    if (at.Target != nullptr) {
        app.MouseDown(*at.Target, *button, ShiftFromSdl(SDL_GetModState()), at.X, at.Y);
    }
}

void SdlInputRouting::RouteKey(Application& app, const SDL_Event& event) {
    Form* form = KeyTarget(app, event.key.windowID);
    if (form == nullptr) {
        return;
    }
    const unsigned modifiers = event.key.keysym.mod;
    const int key = VirtualKeyFromSdl(event.key.keysym.sym, (modifiers & KMOD_NUM) != 0);
    if (key != 0) {
        app.KeyDown(*form, key, ShiftFromSdl(modifiers));
    }
    // Alt+F4 closes the window with the keys, as the desktop's window menu does.
    if (key == CloseKey && (modifiers & KMOD_ALT) != 0 && event.key.repeat == 0) {
        // The form has had the key press itself by now. Auto-repeat is left out, so holding the
        // keys down asks once.
        app.CloseRequested(*form);
    }
}

} // namespace platform
