/*
 * Builds the factory from back to front: chimney, roof, front wall, then the tank in the gate.
 * Each part paints over what is already there, so the calls in SketchTankFactory must keep this
 * order. The hall's edges are shared constants, used by the roof, the wall and the apron, while
 * the gate, windows and tank have fixed coordinates that must be moved by hand if those constants
 * change.
 */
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
constexpr double Eave = 28.0;
constexpr double Ground = 39.0;

void SketchChimney(Sketch& sketch) {
    // The shaft reaches down to 12, below the roof's top at 8, so the roof drawn later hides its
    // foot and no gap can show.
    sketch.Rect(4.0, 1.5, 9.0, 12.0, Cylinder(4.0, 9.0, palette::Rust3));
    sketch.Rect(4.0, 4.0, 9.0, 5.5, Cylinder(4.0, 9.0, palette::Concrete4));
    sketch.Ellipse({6.5, 1.6}, 2.5, 0.9, Solid(palette::Ink));
}

// Sawtooth roof: sloped sheet metal strips, each ending in a north light.
void SketchRoof(Sketch& sketch) {
    Box(sketch, HallLeft, RoofTop, HallRight, Ground, Ground - Eave, palette::Steel4,
        palette::Steel3);
    // Four strips of 5 units fill the roof from 8 to 28. In each, 68% is sheet metal and the rest
    // glass: the first has metal from 8 to 11.4 and glass from 11.4 to 13.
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
    WindowRow(sketch, 4.0, 10.5, 31.0, 2, 2.4, 2.0, palette::Glass3);
    WindowRow(sketch, 36.5, 43.0, 31.0, 2, 2.4, 2.0, palette::Glass3);
    // The gate with its hazard frame and the dark hall behind it.
    HazardStripes(sketch, 13.0, 28.6, 34.0, 30.4);
    HazardStripes(sketch, 13.0, 28.6, 14.6, Ground);
    HazardStripes(sketch, 32.4, 28.6, 34.0, Ground);
    // Fills exactly the opening left by the three striped bars, whose inner edges are at x = 14.6
    // and 32.4 and y = 30.4.
    sketch.Rect(14.6, 30.4, 32.4, Ground,
                Linear({0, 30.4}, palette::Ink, {0, Ground}, palette::Steel1));
    // The concrete apron along the front, with tyre marks out of the gate.
    sketch.Rect(
        HallLeft, Ground, HallRight, 45.0,
        Linear({HallLeft, Ground}, palette::Concrete3, {HallRight, 45.0}, palette::Concrete2));
    Stroke(sketch, {HallLeft, Ground + 0.3}, {HallRight, Ground + 0.3}, 0.6, palette::Ink);
}

// A new tank of our colours rolling out of the gate, seen from above with its
// gun toward the viewer.
void SketchTank(Sketch& sketch) {
    // These are the left edges of the tracks. Together they span 17 to 30, centred on 23.5 like
    // the gate, the hull and the gun.
    for (const double x : {17.0, 27.0}) {
        // A dark margin of 0.4 on all sides, left visible by the track drawn over it.
        sketch.Rect(x - 0.4, 31.1, x + 3.4, 44.9, Solid(palette::Ink));
        sketch.Rect(x, 31.5, x + 3.0, 44.5, Solid(palette::Steel2));
        for (double y = 32.2; y < 44.5; y += 1.6) {
            Stroke(sketch, {x + 0.3, y}, {x + 2.7, y}, 0.6, palette::Steel4);
        }
    }
    // The hull comes after the tracks because it overlaps their inner edges, at x = 20 and 27.
    sketch.Rect(19.2, 32.5, 27.8, 43.5,
                Linear({19.2, 32.5}, palette::Blue4, {27.8, 43.5}, palette::Blue2));
    sketch.Rect(19.2, 41.0, 27.8, 42.0, Solid(palette::Yellow3));
    sketch.Rect(22.8, 38.0, 24.2, 46.5, Cylinder(22.8, 24.2, palette::Steel3));
    // The turret follows the gun and hides its rear end. The dark ellipse is set slightly down and
    // to the right of the lighter one, leaving a shaded rim on that side.
    sketch.Ellipse({23.5, 37.0}, 3.6, 3.3, Solid(palette::Blue1));
    sketch.Ellipse({23.3, 36.7}, 3.1, 2.8, Sphere({23.3, 36.7}, 3.1, palette::Blue4));
    sketch.Ellipse({22.6, 35.9}, 0.8, 0.7, Solid(palette::Yellow3));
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
