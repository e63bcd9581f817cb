// The clock of SDL's backends: the loop's milliseconds and the seed that
// "from the clock" seeding draws.
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since SDL started.
std::int64_t SdlNowMs();
// The wall clock's milliseconds and SDL's together.
std::uint32_t SdlClockSeed();

} // namespace platform
