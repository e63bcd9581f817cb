#include "Geometry.h"

namespace art {

namespace {

constexpr double Pi = 3.14159265358979323846;

// Sine of x in radians for |x| <= pi / 2, by its Taylor series.
double SinSmall(double x) {
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n < 12; ++n) {
        term = -term * x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

} // namespace

double SinTurns(double turns) {
    // Reduce to a quarter turn either side of zero, where the series is exact
    // enough, using the symmetries of the sine.
    double t = turns - static_cast<double>(static_cast<long long>(turns));
    if (t < 0) {
        t += 1.0;
    }
    if (t > 0.75) {
        t -= 1.0;
    } else if (t > 0.25) {
        t = 0.5 - t;
    }
    return SinSmall(t * 2.0 * Pi);
}

double CosTurns(double turns) {
    return SinTurns(turns + 0.25);
}

Point Polar(Point centre, double radius, double turns) {
    return Point{centre.X + radius * CosTurns(turns), centre.Y + radius * SinTurns(turns)};
}

Outline Star(Point centre, int tips, double outer, double inner, double startTurns) {
    Outline points;
    const bool star = inner != outer;
    const int count = star ? tips * 2 : tips;
    for (int i = 0; i < count; ++i) {
        const double radius = (star && i % 2 == 1) ? inner : outer;
        points.push_back(Polar(centre, radius, startTurns + static_cast<double>(i) / count));
    }
    return points;
}

Outline Shifted(const Outline& points, double dx, double dy) {
    Outline moved = points;
    for (Point& p : moved) {
        p.X += dx;
        p.Y += dy;
    }
    return moved;
}

} // namespace art
