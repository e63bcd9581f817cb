// The backend of the real screen, the one the game's main program runs on:
// SDL's own windows on a desktop, the page's canvas in a web page. The build
// compiles one of the two, so the program asks for "the screen" alone.
#pragma once

#include "platform/Backend.h"
#include "platform/TextRenderer.h"

#include <memory>

namespace platform {

// How many screen pixels each pixel of the game's windows takes.
struct ScaleChoice {
    // 1 to 4; 0 lets the screen pick one (the desktop shows 1, a page the
    // largest whole number at which a window of size Fit is in view whole).
    int Scale = 0;
    // The largest window the program shows.
    ScreenSize Fit;
};

// Starts the screen's backend; throws Error with the reason when it cannot.
// The error box draws its text with `text`, which must outlive the backend.
std::unique_ptr<Backend> CreateScreenBackend(TextRenderer& text, const ScaleChoice& scale);

} // namespace platform
