// The program's one pseudo-random generator.
#pragma once

#include <cstdint>

namespace platform {

// A linear congruential generator with a 32-bit seed. Draws are a pure
// function of the seed, so a seeded run repeats exactly.
class Random {
public:
    // A whole number from 0 to n - 1; 0 when n < 1.
    std::int32_t Next(std::int32_t n);

    void SetSeed(std::uint32_t seed) { m_seed = seed; }
    std::uint32_t Seed() const { return m_seed; }

private:
    std::uint32_t m_seed = 0;
};

} // namespace platform
