// A small random generator with a fixed seed, so that every run of the art
// program draws the same pictures.
#pragma once

#include <cstdint>

namespace art {

class Rng {
public:
    explicit Rng(std::uint32_t seed);

    std::uint32_t Next();
    // A whole number from 0 to n - 1; n must be positive.
    int Below(int n);
    // A whole number from low to high, both included.
    int Between(int low, int high);
    // A number from 0 up to, not including, 1.
    double Unit();

private:
    std::uint64_t m_state;
};

// A well-mixed hash of a lattice point, for noise that must not depend on the
// order in which points are asked for.
std::uint32_t HashPoint(int x, int y, std::uint32_t seed);

} // namespace art
