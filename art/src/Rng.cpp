/*
 * Next advances a 64-bit state and scrambles a copy of it; the other Rng methods each use one such
 * step, so the order of calls decides the results, while HashPoint keeps no state.
 */
#include "Rng.h"

namespace art {

Rng::Rng(std::uint32_t seed) : m_state(0x9E3779B97F4A7C15ull ^ seed) {}

std::uint32_t Rng::Next() {
    // SplitMix64: simple, fast and well distributed for this use.
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int Rng::Below(int n) {
    // The remainder needs n above 0, so Between needs high to be at least low.
    return static_cast<int>(Next() % static_cast<std::uint32_t>(n));
}

int Rng::Between(int low, int high) {
    return low + Below(high - low + 1);
}

double Rng::Unit() {
    // Keeps 24 bits and divides by 2^24; the largest result is 16777215 / 16777216, just below 1.
    return static_cast<double>(Next() >> 8) / 16777216.0;
}

std::uint32_t HashPoint(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x27D4EB2Du;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA6Bu;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

} // namespace art
