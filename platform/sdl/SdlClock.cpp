/*
 * Supplies SDL's running time for loop deadlines and a clock-based seed.
 */
#include "platform/sdl/SdlClock.h"

#include <SDL.h>

#include <chrono>

namespace platform {

std::int64_t SdlNowMs() {
    return static_cast<std::int64_t>(SDL_GetTicks64());
}

std::uint32_t SdlClockSeed() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    // Both conversions keep the low 32 bits and the unsigned sum wraps.
    return static_cast<std::uint32_t>(ms) + static_cast<std::uint32_t>(SDL_GetTicks64());
}

} // namespace platform
