/*
 * Blends hashed values at lattice corners into smooth noise, wrapping the lattice indices so that
 * opposite edges match, and sums such layers into a fractal.
 */
#include "Noise.h"

#include "Rng.h"

#include <cmath>

namespace art {

namespace {

double LatticeValue(int i, int j, int cells, std::uint32_t seed) {
    // The % operator keeps the sign, so the second step lifts negatives: with 8 cells, -1 becomes
    // 7 and 8 becomes 0.
    const int wi = ((i % cells) + cells) % cells;
    const int wj = ((j % cells) + cells) % cells;
    return static_cast<double>(HashPoint(wi, wj, seed) & 0xFFFF) / 65535.0;
}

double SmoothStep(double t) {
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double PeriodicNoise(double x, double y, int period, int cells, std::uint32_t seed) {
    const double cell = static_cast<double>(period) / cells;
    const double fx = x / cell;
    const double fy = y / cell;
    // Floor, unlike a plain cast, keeps the offset in 0..1 for negative input: -0.25 gives cell -1
    // and offset 0.75.
    const int i = static_cast<int>(std::floor(fx));
    const int j = static_cast<int>(std::floor(fy));
    const double tx = SmoothStep(fx - i);
    const double ty = SmoothStep(fy - j);
    const double a = LatticeValue(i, j, cells, seed);
    const double b = LatticeValue(i + 1, j, cells, seed);
    const double c = LatticeValue(i, j + 1, cells, seed);
    const double d = LatticeValue(i + 1, j + 1, cells, seed);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

double PeriodicFractal(double x, double y, int period, const int* cells, int octaves,
                       std::uint32_t seed) {
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * PeriodicNoise(x, y, period, cells[o], seed + 7919u * o);
        total += weight;
        weight *= 0.5;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75, so dividing restores 0..1. With no octaves this
    // would be 0 / 0.
    return sum / total;
}

} // namespace art
