// The window system's own events reach the loop only where the backend reads
// them: under X11, for the exact areas of expose events (the end-to-end tests
// check those on Xvfb). On any other driver, Windows' own among them, each
// message would wake the loop for nothing.
#include "platform/sdl/SdlBackend.h"

#include "platform/GlyphTextRenderer.h"
#include "support/TinyFont.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(SdlExpose, SystemWindowEventsStayOffWhereNoneAreRead) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    GlyphTextRenderer text{testsupport::TinyFont()};
    const SdlBackend backend(text);
    EXPECT_EQ(SDL_DISABLE, SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY));
}

} // namespace
} // namespace platform
