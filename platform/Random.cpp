#include "platform/Random.h"

namespace platform {

// Each draw first steps the seed, then scales it to the range: the top 32
// bits of seed × n. A draw with n < 1 gives 0 and leaves the seed as it is.
std::int32_t Random::Next(std::int32_t n) {
    if (n < 1) {
        return 0;
    }
    m_seed = m_seed * 134775813u + 1u;
    return static_cast<std::int32_t>(
        (static_cast<std::uint64_t>(m_seed) * static_cast<std::uint32_t>(n)) >> 32);
}

} // namespace platform
