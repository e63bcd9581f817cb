/*
 * Paints the plant in three layers, tower, then turbine hall, then steam, and turns them into a
 * finished picture. A later shape replaces the samples beneath it, so the order of calls decides
 * what stands in front: the steam drifts over the tower's mouth and the hall stands before the
 * edge of its foot. TowerHalfWidth feeds both the tower's outline and its shading, which keeps the
 * two in step.
 */
#include "PowerPlant.h"

#include "BuildingParts.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

namespace art {

namespace {

constexpr double TowerX = 17.0;
constexpr double TowerTop = 11.0;
constexpr double TowerBottom = 42.0;

// Half the tower's width at height y: narrow at the waist, flared at the foot.
double TowerHalfWidth(double y) {
    // s is 0 at the waist, 55% of the way down at y = 28.05. The half-width is 8.22 at the top (s
    // = -0.55), 5.8 at the waist and about 11.27 at the foot (s = 0.45).
    const double s = (y - TowerTop) / (TowerBottom - TowerTop) - 0.55;
    return s < 0 ? 5.8 + 8.0 * s * s : 5.8 + 27.0 * s * s;
}

void SketchTower(Sketch& sketch) {
    Outline shape;
    // The left edge runs from top to foot and the right edge back up, so the 34 points form one
    // loop that does not cross itself.
    for (int i = 0; i <= 16; ++i) {
        const double y = TowerTop + (TowerBottom - TowerTop) * i / 16.0;
        shape.push_back({TowerX - TowerHalfWidth(y), y});
    }
    for (int i = 16; i >= 0; --i) {
        const double y = TowerTop + (TowerBottom - TowerTop) * i / 16.0;
        shape.push_back({TowerX + TowerHalfWidth(y), y});
    }
    const Paint round = Cylinder(0.0, 1.0, palette::Concrete3);
    sketch.Polygon(shape, Grain(
                              [round](double x, double y) {
                                  const double w = TowerHalfWidth(y);
                                  // Maps x to 0 at the left wall and 1 at the right wall for this
                                  // height, so the cylinder shading, set up for 0 to 1, follows
                                  // the curve of the shell.
                                  const Argb c = round((x - (TowerX - w)) / (2 * w), y);
                                  // Faint rings where the shell was cast in courses.
                                  const int course = static_cast<int>(y * 2) % 9;
                                  // A ring is half a unit high and returns every 4.5 units; the
                                  // first spans y = 13.5 to 14, where y * 2 truncates to 27.
                                  return course == 0 ? Shade(c, -22) : c;
                              },
                              6, 41));
    // The open lattice of columns the shell stands on.
    sketch.Rect(TowerX - 11.2, 40.2, TowerX + 11.2, 42.2, Solid(palette::Steel1));
    for (double x = TowerX - 10.5; x < TowerX + 10.5; x += 2.2) {
        sketch.Line({x, 40.2}, {x + 1.1, 42.2}, 0.8, Solid(palette::Concrete2));
    }
    // The rim and the dark mouth at the top.
    sketch.Ellipse({TowerX, TowerTop}, 8.5, 2.6, Solid(palette::Concrete4));
    sketch.Ellipse(
        {TowerX, TowerTop + 0.3}, 7.2, 1.9,
        Linear({TowerX, TowerTop - 1.6}, palette::Ink, {TowerX, TowerTop + 2}, palette::Steel2));
}

void SketchSteam(Sketch& sketch) {
    struct Puff {
        double X, Y, R;
    };
    static constexpr Puff Puffs[] = {{12.0, 8.6, 3.4}, {16.0, 6.2, 4.6}, {21.0, 7.4, 3.6},
                                     {22.0, 3.8, 3.4}, {26.6, 5.0, 3.4}, {30.6, 3.0, 2.6},
                                     {33.8, 4.4, 1.8}};
    for (const Puff& p : Puffs) {
        sketch.Ellipse({p.X, p.Y}, p.R, p.R * 0.85, Sphere({p.X, p.Y}, p.R, palette::Steam2));
    }
}

void SketchTurbineHall(Sketch& sketch) {
    // A pipe bridge from the tower's foot to the hall.
    sketch.Rect(24.0, 33.0, 29.0, 35.0, Barrel(33.0, 35.0, palette::Steel4));
    Box(sketch, 27.0, 24.0, 45.0, 44.0, 7.0, palette::Blue3, palette::Concrete2);
    // Roof seams and the lightning sign that marks the power plant.
    for (double x = 30.0; x < 45.0; x += 3.0) {
        Stroke(sketch, {x, 24.3}, {x, 36.6}, 0.5, Shade(palette::Blue3, -45));
    }
    const Outline bolt = {{39.0, 25.6}, {31.6, 31.4}, {35.4, 31.4}, {32.6, 36.0},
                          {41.0, 29.4}, {37.0, 29.4}, {39.6, 25.6}};
    // The dark copy goes first, so it shows just as a margin to the lower right of the bolt.
    sketch.Polygon(Shifted(bolt, 0.8, 0.8), Solid(palette::Ink));
    sketch.Polygon(bolt, Linear({32, 26}, palette::Yellow4, {40, 36}, palette::Yellow2));
    WindowRow(sketch, 29.0, 43.5, 38.5, 4, 2.0, 1.6, palette::Glass3);
    sketch.Rect(34.6, 40.4, 37.4, 44.0, Solid(palette::Steel1));
    Lamp(sketch, {44.0, 25.0}, 1.0, palette::LampRed);
}

} // namespace

void SketchPowerPlant(Sketch& sketch) {
    SketchTower(sketch);
    SketchTurbineHall(sketch);
    SketchSteam(sketch);
}

Picture DrawPowerPlant() {
    // Scale and offsets keep their defaults, so one design unit is one pixel.
    return Finish(RenderSketch(SketchPowerPlant, 48, 48), 3);
}

} // namespace art
