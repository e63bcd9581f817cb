#include "OreDeposit.h"

#include "Effects.h"
#include "Geometry.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"
#include "Rng.h"

#include <cmath>

namespace art {

namespace {

// A faceted boulder: each facet runs from the peak to one edge of the
// outline and is lit by how far it faces the top-left light.
void Boulder(Sketch& sketch, Point centre, double radius, std::uint32_t seed, Argb colour) {
    Rng rng(seed);
    constexpr int Corners = 9;
    Outline outline;
    for (int i = 0; i < Corners; ++i) {
        const double r = radius * (0.78 + 0.3 * rng.Unit());
        outline.push_back(Polar(centre, r, (i + 0.3 * rng.Unit()) / Corners));
    }
    // Flatten the base a little, as the rock sits on the ground.
    for (Point& p : outline) {
        p.Y = std::min(p.Y, centre.Y + radius * 0.62);
    }
    const Point peak{centre.X - radius * 0.22, centre.Y - radius * 0.28};
    for (int i = 0; i < Corners; ++i) {
        const Point a = outline[i];
        const Point b = outline[(i + 1) % Corners];
        const double facing = std::atan2((a.Y + b.Y) / 2 - peak.Y, (a.X + b.X) / 2 - peak.X);
        // The light comes from up and left: angle -3/4 pi.
        const double light = std::cos(facing + 2.356194490192345);
        const int amount = static_cast<int>(std::lround(light * 85.0)) - 12;
        sketch.Polygon({peak, a, b}, Grain(Solid(Shade(colour, amount)), 6, seed + i));
    }
}

// A metal crystal standing out of the rock, lit on its left half.
void Crystal(Sketch& sketch, Point base, double height, double lean, Argb colour) {
    const Point tip{base.X + lean, base.Y - height};
    const double w = height * 0.32;
    sketch.Polygon(
        {{base.X - w, base.Y}, {tip.X - w * 0.6, tip.Y + w}, tip, {base.X, base.Y + 0.6}},
        Solid(Shade(colour, 60)));
    sketch.Polygon(
        {{base.X, base.Y + 0.6}, tip, {tip.X + w * 0.6, tip.Y + w}, {base.X + w, base.Y}},
        Solid(Shade(colour, -45)));
}

void Glint(Sketch& sketch, Point centre, double size) {
    sketch.Rect(centre.X - size, centre.Y - 0.35, centre.X + size, centre.Y + 0.35,
                Solid(palette::Shine));
    sketch.Rect(centre.X - 0.35, centre.Y - size, centre.X + 0.35, centre.Y + size,
                Solid(palette::Shine));
}

} // namespace

void SketchOreDeposit(Sketch& sketch) {
    Boulder(sketch, {29.0, 18.0}, 13.0, 3, palette::Rock3);
    Boulder(sketch, {13.0, 26.0}, 10.5, 7, palette::Rock3);
    Crystal(sketch, {22.0, 25.0}, 9.0, -1.0, palette::OreBlue);
    Crystal(sketch, {26.0, 27.0}, 6.0, 1.5, palette::OreBlue);
    Boulder(sketch, {33.0, 33.0}, 10.0, 11, palette::Rock2);
    Boulder(sketch, {18.0, 37.0}, 7.5, 19, palette::Rock3);
    Crystal(sketch, {38.0, 21.0}, 6.5, 1.0, palette::Ore2);
    Crystal(sketch, {9.0, 33.0}, 5.0, -1.0, palette::Ore2);
    // Veins of ore across the faces.
    const Paint vein = Solid(palette::Ore2);
    sketch.Line({24.0, 11.0}, {31.0, 16.0}, 1.0, vein);
    sketch.Line({31.0, 16.0}, {35.0, 14.0}, 0.9, vein);
    sketch.Line({9.0, 22.0}, {15.0, 25.0}, 0.9, vein);
    sketch.Line({29.0, 30.0}, {36.0, 35.0}, 0.9, Solid(palette::OreBlue));
    sketch.Ellipse({19.0, 36.0}, 1.6, 1.2, Solid(palette::Ore3));
    sketch.Ellipse({33.0, 12.0}, 1.1, 0.9, Solid(palette::Ore3));
    Glint(sketch, {20.6, 18.0}, 1.8);
    Glint(sketch, {37.2, 15.6}, 1.3);
    Glint(sketch, {30.0, 31.0}, 1.2);
}

Picture DrawOreDeposit() {
    return Finish(RenderSketch(SketchOreDeposit, 48, 48), 3);
}

} // namespace art
