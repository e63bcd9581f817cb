// The routing of SDL's input events to the application, shared by the
// desktop's windows and a page's canvas: mouse buttons, moves and keys go to
// the form the backend finds for them, in that form's own points, with the
// modifier keys held. A backend that reads touches itself has the mouse
// events SDL makes from them dropped.
#pragma once

#include "platform/Application.h"

#include <cstdint>

union SDL_Event;

namespace platform {

class SdlInputRouting {
public:
    // ownTouches: the backend reads touches itself.
    explicit SdlInputRouting(bool ownTouches) : m_ownTouches(ownTouches) {}
    virtual ~SdlInputRouting() = default;

    // Hands one SDL event to the application (nothing once it has ended).
    void Route(Application& app, const SDL_Event& event);

protected:
    // A form and a point in its own coordinates; no form: the point lies on none.
    struct FormPoint {
        Form* Target = nullptr;
        int X = 0;
        int Y = 0;
    };

    // The form a button pressed at the point of the window reaches; the one
    // that got a press keeps the moves until every button is up.
    virtual FormPoint PressAt(std::uint32_t windowId, int x, int y) = 0;
    virtual FormPoint MoveAt(std::uint32_t windowId, int x, int y) = 0;
    // Every mouse button is up again.
    virtual void Released() {}
    // The form that receives a key.
    virtual Form* KeyTarget(Application& app, std::uint32_t windowId) const = 0;
    // Every event that is not mouse or key input.
    virtual void RouteOther(Application& app, const SDL_Event& event) = 0;

private:
    void RouteButton(Application& app, const SDL_Event& event);
    void RouteKey(Application& app, const SDL_Event& event);
    // A mouse event SDL made from a touch that the backend reads itself.
    bool FromOwnTouch(std::uint32_t mouse) const;

    bool m_ownTouches;

    // The mouse buttons held down, as SDL's button mask.
    std::uint32_t m_buttons = 0;
};

} // namespace platform
