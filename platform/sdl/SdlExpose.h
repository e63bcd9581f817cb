// Reads the exact area of an X11 expose event, which SDL itself reports only
// as "the window was exposed", so that a window repaints just what was hidden.
#pragma once

#include "platform/Color.h"

#include <optional>

struct SDL_Window;
union SDL_Event;

namespace platform {

// Asks SDL to pass on the window system's own events, which carry the areas.
void EnableExposeAreas();

// One rectangle of an exposure, which the window system may hand out in parts.
struct ExposedPart {
    Rect Area;
    // No more parts of the same exposure follow.
    bool Last = true;
};

// The area of the window's client area that an X11 expose event says must be
// drawn again; nothing for any other event, window or window system.
std::optional<ExposedPart> ExposedArea(const SDL_Event& event, SDL_Window* window);

} // namespace platform
