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
// outline and is lit by how far it faces the top-left light. A dark rim
// keeps neighbouring boulders apart.
void Boulder(Sketch& sketch, Point centre, double radius, std::uint32_t seed, Argb colour) {
    Rng rng(seed);
    constexpr int Corners = 7;
    Outline outline;
    for (int i = 0; i < Corners; ++i) {
        const double r = radius * (0.82 + 0.26 * rng.Unit());
        outline.push_back(Polar(centre, r, (i + 0.35 * rng.Unit()) / Corners));
    }
    // Flatten the base a little, as the rock sits on the ground.
    for (Point& p : outline) {
        p.Y = std::min(p.Y, centre.Y + radius * 0.6);
    }
    Outline rim;
    for (const Point& p : outline) {
        rim.push_back({centre.X + (p.X - centre.X) * 1.0 + (p.X > centre.X ? 0.7 : -0.7),
                       centre.Y + (p.Y - centre.Y) * 1.0 + (p.Y > centre.Y ? 0.7 : -0.7)});
    }
    sketch.Polygon(rim, Solid(palette::Rock1));
    const Point peak{centre.X - radius * 0.25, centre.Y - radius * 0.3};
    for (int i = 0; i < Corners; ++i) {
        const Point a = outline[i];
        const Point b = outline[(i + 1) % Corners];
        // How far the facet faces the light, which comes from up and left:
        // the cosine between its direction from the peak and (-1, -1).
        const double dx = (a.X + b.X) / 2 - peak.X;
        const double dy = (a.Y + b.Y) / 2 - peak.Y;
        const double light = -(dx + dy) / (std::sqrt(2.0 * (dx * dx + dy * dy)) + 1e-9);
        const int amount = static_cast<int>(std::lround(light * 110.0)) - 20;
        sketch.Polygon({peak, a, b}, Grain(Solid(Shade(colour, amount)), 7, seed + i));
    }
}

// A prism of metal standing out of the rock: a lit left face, a dark right
// face and a bright tip.
void Crystal(Sketch& sketch, Point base, double height, double lean, Argb colour) {
    const Point tip{base.X + lean, base.Y - height};
    const double w = height * 0.3;
    const Outline whole = {{base.X - w, base.Y},
                           {base.X - w + lean, tip.Y + w},
                           tip,
                           {base.X + w + lean, tip.Y + w},
                           {base.X + w, base.Y}};
    sketch.Polygon(Shifted(whole, 0.0, 0.0), Solid(palette::Ink));
    const double inset = 0.55;
    sketch.Polygon({{base.X - w + inset, base.Y - inset},
                    {base.X - w + lean + inset, tip.Y + w},
                    {tip.X, tip.Y + inset * 1.6},
                    {base.X + lean * 0.3, base.Y - inset}},
                   Solid(Shade(colour, 55)));
    sketch.Polygon({{base.X + lean * 0.3, base.Y - inset},
                    {tip.X, tip.Y + inset * 1.6},
                    {base.X + w + lean - inset, tip.Y + w},
                    {base.X + w - inset, base.Y - inset}},
                   Solid(Shade(colour, -50)));
}

// A nugget of ore: a lit lump with a bright spot.
void Nugget(Sketch& sketch, Point centre, double radius) {
    sketch.Ellipse(centre, radius + 0.6, radius * 0.8 + 0.6, Solid(palette::Rust1));
    sketch.Ellipse(centre, radius, radius * 0.8, Sphere(centre, radius, palette::Ore2));
}

void Glint(Sketch& sketch, Point centre, double size) {
    sketch.Rect(centre.X - size, centre.Y - 0.4, centre.X + size, centre.Y + 0.4,
                Solid(palette::Shine));
    sketch.Rect(centre.X - 0.4, centre.Y - size, centre.X + 0.4, centre.Y + size,
                Solid(palette::Shine));
}

} // namespace

void SketchOreDeposit(Sketch& sketch) {
    Boulder(sketch, {28.0, 17.0}, 12.5, 3, palette::Rock3);
    Boulder(sketch, {12.5, 24.0}, 10.0, 7, palette::Rock3);
    Crystal(sketch, {22.0, 27.0}, 12.0, -1.5, palette::OreBlue);
    Crystal(sketch, {26.5, 28.5}, 8.0, 1.8, palette::OreBlue);
    Crystal(sketch, {18.0, 29.0}, 6.5, -2.2, palette::OreBlue);
    Boulder(sketch, {34.0, 32.0}, 10.0, 11, palette::Rock2);
    Boulder(sketch, {14.0, 36.0}, 8.0, 19, palette::Rock3);
    Boulder(sketch, {26.0, 38.0}, 5.5, 23, palette::Rock2);
    // Veins and nuggets of ore in the faces.
    const Paint vein = Solid(palette::Ore2);
    sketch.Line({23.0, 11.0}, {29.5, 14.5}, 0.9, vein);
    sketch.Line({29.5, 14.5}, {35.0, 11.5}, 0.9, vein);
    sketch.Line({7.0, 21.0}, {13.0, 24.5}, 0.9, vein);
    Nugget(sketch, {33.0, 10.5}, 1.8);
    Nugget(sketch, {8.5, 27.5}, 1.6);
    Nugget(sketch, {36.0, 30.0}, 2.0);
    Nugget(sketch, {15.0, 35.0}, 1.5);
    Glint(sketch, {19.4, 17.4}, 2.0);
    Glint(sketch, {36.3, 28.8}, 1.4);
    Glint(sketch, {32.3, 9.6}, 1.2);
}

Picture DrawOreDeposit() {
    return Finish(RenderSketch(SketchOreDeposit, 48, 48), 3);
}

} // namespace art
