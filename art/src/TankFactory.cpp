#include "TankFactory.h"

#include "BuildingParts.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

namespace art {

namespace {

constexpr double HallLeft = 2.0;
constexpr double HallRight = 45.0;
constexpr double RoofTop = 8.0;
constexpr double Eave = 31.0;
constexpr double Ground = 44.0;

void SketchChimney(Sketch& sketch) {
    sketch.Rect(4.0, 1.5, 9.0, 12.0, Cylinder(4.0, 9.0, palette::Rust3));
    sketch.Rect(4.0, 4.0, 9.0, 5.5, Cylinder(4.0, 9.0, palette::Concrete4));
    sketch.Ellipse({6.5, 1.6}, 2.5, 0.9, Solid(palette::Ink));
}

// Sawtooth roof: sloped sheet metal strips, each ending in a north light.
void SketchRoof(Sketch& sketch) {
    Box(sketch, HallLeft, RoofTop, HallRight, Ground, Ground - Eave, palette::Steel4,
        palette::Steel3);
    const double pitch = (Eave - RoofTop) / 4.0;
    for (int i = 0; i < 4; ++i) {
        const double top = RoofTop + i * pitch;
        const double glass = top + pitch * 0.68;
        sketch.Rect(HallLeft, top, HallRight, glass,
                    Grain(Linear({HallLeft, top}, Shade(palette::Steel4, 50), {HallRight, glass},
                                 Shade(palette::Steel4, -20)),
                          5, 7 + i));
        sketch.Rect(
            HallLeft, glass, HallRight, top + pitch,
            Linear({HallLeft, glass}, palette::Glass3, {HallRight, top + pitch}, palette::Glass1));
        Stroke(sketch, {HallLeft, top + pitch - 0.3}, {HallRight, top + pitch - 0.3}, 0.6,
               palette::Steel1);
    }
}

void SketchFrontWall(Sketch& sketch) {
    Ribs(sketch, HallLeft, Eave + 0.8, HallRight, Ground, 2.0, Shade(palette::Steel3, -35));
    WindowRow(sketch, 4.0, 10.5, 34.0, 2, 2.4, 2.0, palette::Glass3);
    WindowRow(sketch, 36.5, 43.0, 34.0, 2, 2.4, 2.0, palette::Glass3);
    // The gate with its hazard frame and the dark hall behind it.
    HazardStripes(sketch, 12.0, 32.0, 35.0, 34.2);
    HazardStripes(sketch, 12.0, 32.0, 13.8, Ground);
    HazardStripes(sketch, 33.2, 32.0, 35.0, Ground);
    sketch.Rect(13.8, 34.2, 33.2, Ground,
                Linear({0, 34.2}, palette::Ink, {0, Ground}, palette::Steel1));
}

// A tank of our colours coming out of the gate, its gun toward the viewer.
void SketchTank(Sketch& sketch) {
    for (double x : {15.2, 28.4}) {
        sketch.Rect(x, 36.0, x + 3.4, Ground, Solid(palette::Steel1));
        for (double y = 37.0; y < Ground; y += 1.6) {
            Stroke(sketch, {x, y}, {x + 3.4, y}, 0.5, palette::Steel3);
        }
    }
    sketch.Rect(18.2, 37.0, 28.8, Ground, Barrel(37.0, Ground, palette::Blue3));
    sketch.Rect(18.2, 40.6, 28.8, 41.6, Solid(palette::Yellow3));
    sketch.Ellipse({23.5, 38.6}, 4.4, 2.6, Sphere({23.5, 38.6}, 4.4, palette::Blue4));
    sketch.Rect(22.7, 39.0, 24.3, 46.0, Cylinder(22.7, 24.3, palette::Steel3));
    sketch.Ellipse({23.5, 46.0}, 0.9, 0.6, Solid(palette::Ink));
}

} // namespace

void SketchTankFactory(Sketch& sketch) {
    SketchChimney(sketch);
    SketchRoof(sketch);
    SketchFrontWall(sketch);
    SketchTank(sketch);
}

Picture DrawTankFactory() {
    return Finish(RenderSketch(SketchTankFactory, 48, 48), 3);
}

} // namespace art
