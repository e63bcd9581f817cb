// Smooth noise that repeats after a given period, for textures that tile
// without seams.
#pragma once

#include <cstdint>

namespace art {

// Value noise in 0..1 at (x, y) on a lattice of `cells` cells per `period`
// pixels; the pattern repeats every `period` pixels in both directions.
double PeriodicNoise(double x, double y, int period, int cells, std::uint32_t seed);

// Several octaves of PeriodicNoise, from `cells` cells upward, each octave
// with twice the cells and half the weight, normalised to 0..1. The cell
// counts used must divide into the period for the pattern to repeat cleanly.
double PeriodicFractal(double x, double y, int period, const int* cells, int octaves,
                       std::uint32_t seed);

} // namespace art
