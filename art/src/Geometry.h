// Points and the few angle functions of the drawing code, computed with plain
// arithmetic so that every machine draws the same pixels.
#pragma once

#include <vector>

namespace art {

struct Point {
    double X = 0;
    double Y = 0;
};

using Outline = std::vector<Point>;

// Sine and cosine of an angle given in turns (1 = a full circle).
double SinTurns(double turns);
double CosTurns(double turns);

// The point at the given distance from a centre in the direction of the angle
// (in turns, 0 = right, 0.25 = down).
Point Polar(Point centre, double radius, double turns);

// A regular polygon or star: points alternate between the outer and the inner
// radius when they differ.
Outline Star(Point centre, int tips, double outer, double inner, double startTurns);

// Moves every point by (dx, dy).
Outline Shifted(const Outline& points, double dx, double dy);

} // namespace art
