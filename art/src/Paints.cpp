#include "Paints.h"

#include "Rng.h"

#include <cmath>
#include <utility>

namespace art {

Paint Linear(Point a, Argb colourA, Point b, Argb colourB) {
    const double dx = b.X - a.X;
    const double dy = b.Y - a.Y;
    const double length2 = dx * dx + dy * dy;
    return [=](double x, double y) {
        double t = length2 > 0 ? ((x - a.X) * dx + (y - a.Y) * dy) / length2 : 0.0;
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return Mix(colourA, colourB, static_cast<int>(std::lround(t * 256)));
    };
}

namespace {

// Light across a round body, t from 0 (lit side) to 1 (far side): a soft
// rise to a highlight near 0.3, then a long fall into shade.
int RoundLight(double t) {
    if (t < 0.3) {
        return static_cast<int>(std::lround(-30 + t / 0.3 * 100));
    }
    return static_cast<int>(std::lround(70 - (t - 0.3) / 0.7 * 190));
}

} // namespace

Paint Cylinder(double left, double right, Argb colour) {
    return [=](double x, double) {
        const double t = (x - left) / (right - left);
        return Shade(colour, RoundLight(t < 0 ? 0 : (t > 1 ? 1 : t)));
    };
}

Paint Barrel(double top, double bottom, Argb colour) {
    return [=](double, double y) {
        const double t = (y - top) / (bottom - top);
        return Shade(colour, RoundLight(t < 0 ? 0 : (t > 1 ? 1 : t)));
    };
}

Paint Sphere(Point centre, double radius, Argb colour) {
    return [=](double x, double y) {
        // Distance from the highlight, which sits up and left of the centre.
        const double hx = centre.X - radius * 0.35;
        const double hy = centre.Y - radius * 0.4;
        const double d = std::sqrt((x - hx) * (x - hx) + (y - hy) * (y - hy)) / (radius * 1.45);
        return Shade(colour, RoundLight(d > 1 ? 1 : d));
    };
}

Paint Grain(Paint base, int amount, std::uint32_t seed) {
    return [base = std::move(base), amount, seed](double x, double y) {
        const Argb c = base(x, y);
        if (!IsOpaque(c) || amount == 0) {
            return c;
        }
        const int gx = static_cast<int>(std::floor(x));
        const int gy = static_cast<int>(std::floor(y));
        const int n = static_cast<int>(HashPoint(gx, gy, seed) % (2u * amount + 1u)) - amount;
        return Shade(c, n);
    };
}

} // namespace art
