/*
 * Draws the three units in the colours of a Livery, so both sides share the same shapes. Each unit
 * is sketched from the lowest part to the highest, rendered at one design unit per pixel and
 * passed through FinishUnit, which outlines it and clears the margins. The helicopter takes a
 * longer path: its body is finished first, then the rotor layer is placed on top, and the ground
 * shadow fills some of the pixels that are still transparent.
 */
#include "UnitSprites.h"

#include "BuildingParts.h"
#include "Effects.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

namespace art {

namespace {

// A track seen from above: dark links with light cleats.
void Track(Sketch& sketch, double left, double top, double right, double bottom, bool across) {
    sketch.Rect(left, top, right, bottom, Solid(palette::Steel1));
    // The flag asks for cleats lying across the picture, stacked from top to bottom, as on the
    // robot's upright tracks. Without it they stand upright and follow each other from left to
    // right, as on the tank, which faces right.
    if (across) {
        for (double y = top + 0.8; y < bottom; y += 1.7) {
            Stroke(sketch, {left + 0.4, y}, {right - 0.4, y}, 0.6, palette::Steel3);
        }
    } else {
        for (double x = left + 0.8; x < right; x += 1.7) {
            Stroke(sketch, {x, top + 0.4}, {x, bottom - 0.4}, 0.6, palette::Steel3);
        }
    }
}

// Outlines the unit and keeps it inside the area the game allows.
Picture FinishUnit(Picture picture) {
    AddOutline(picture, palette::Ink);
    AvoidWhite(picture);
    // Clearing comes after the outline, which could otherwise leave pixels in the margins. Column
    // 0, column 29 and rows 28 and 29 are emptied; the top needs no such step because UnitTop is
    // 0.
    ClearRect(picture, 0, 0, UnitLeft, UnitSize);
    ClearRect(picture, UnitRight, 0, UnitSize, UnitSize);
    ClearRect(picture, 0, UnitBottom, UnitSize, UnitSize);
    return picture;
}

void SketchRobot(Sketch& sketch, const Livery& livery) {
    // The tracks come first so that the body, from x = 7 to 22, covers their inner edges.
    Track(sketch, 3.5, 12.0, 8.5, 25.5, true);
    Track(sketch, 20.5, 12.0, 25.5, 25.5, true);
    Box(sketch, 7.0, 8.0, 22.0, 23.0, 6.0, livery.Main, Shade(livery.Main, -30));
    sketch.Rect(7.0, 19.0, 22.0, 20.3, Solid(livery.Accent));
    // Five slots, at x = 10 to 18; the strict comparison leaves out 20.
    for (double x = 10.0; x < 20.0; x += 2.0) {
        Stroke(sketch, {x, 20.9}, {x, 22.6}, 0.8, palette::Steel1);
    }
    // The arm: from the right shoulder up and out to a gripping claw.
    Stroke(sketch, {19.5, 12.0}, {24.5, 6.5}, 2.0, Shade(livery.Accent, -25));
    Stroke(sketch, {24.5, 6.5}, {26.0, 3.0}, 1.6, livery.Accent);
    // Covers the joint where the two arm segments meet.
    sketch.Ellipse({24.5, 6.5}, 1.3, 1.3, Solid(palette::Steel2));
    Stroke(sketch, {25.0, 3.2}, {23.6, 1.2}, 0.9, palette::Steel4);
    Stroke(sketch, {26.4, 3.0}, {27.0, 1.0}, 0.9, palette::Steel4);
    // The sensor head with its glowing visor and an aerial.
    Stroke(sketch, {11.0, 8.0}, {9.0, 2.0}, 0.6, palette::Steel4);
    sketch.Ellipse({9.0, 2.0}, 0.9, 0.9, Solid(palette::LampRed));
    // Drawn after the arm and the aerial, whose inner ends lie inside this dark ellipse and are
    // hidden by it. The smaller, lighter ellipse that follows turns the rest into a rim.
    sketch.Ellipse({14.5, 10.4}, 5.6, 4.6, Solid(palette::Ink));
    sketch.Ellipse({14.5, 10.0}, 4.8, 3.8, Sphere({14.5, 10.0}, 4.8, palette::Steel4));
    sketch.Rect(10.8, 10.6, 18.2, 12.6, Solid(palette::Ink));
    sketch.Rect(11.4, 11.0, 17.6, 12.2,
                Linear({11.4, 11}, palette::Glass4, {17.6, 12.2}, palette::Glass3));
}

void SketchTank(Sketch& sketch, const Livery& livery) {
    Track(sketch, 3.0, 4.5, 26.0, 9.5, false);
    Track(sketch, 3.0, 19.0, 26.0, 25.0, false);
    Box(sketch, 4.5, 8.0, 24.5, 22.0, 3.5, livery.Main, Shade(livery.Main, -30));
    sketch.Rect(4.5, 18.5, 24.5, 19.5, Solid(livery.Accent));
    // Turret and gun, pointing right.
    sketch.Rect(17.0, 11.8, 26.0, 13.8, Barrel(11.8, 13.8, palette::Steel3));
    sketch.Rect(25.0, 11.2, 27.5, 14.4, Barrel(11.2, 14.4, palette::Steel2));
    sketch.Ellipse({12.5, 13.5}, 6.0, 5.0, Solid(Shade(livery.Main, -55)));
    sketch.Ellipse({12.2, 12.8}, 5.4, 4.4, Sphere({12.2, 12.8}, 5.4, livery.Main));
    sketch.Ellipse({10.8, 11.6}, 1.7, 1.4, Solid(Shade(livery.Main, -45)));
    sketch.Ellipse({10.5, 11.3}, 1.1, 0.9, Solid(livery.Accent));
}

void SketchHelicopterBody(Sketch& sketch, const Livery& livery) {
    // Landing skids either side.
    Stroke(sketch, {10.0, 8.2}, {21.5, 8.2}, 1.0, palette::Steel3);
    Stroke(sketch, {10.0, 18.8}, {21.5, 18.8}, 1.0, palette::Steel3);
    Stroke(sketch, {13.0, 8.2}, {13.5, 10.5}, 0.8, palette::Steel3);
    Stroke(sketch, {13.0, 18.8}, {13.5, 16.5}, 0.8, palette::Steel3);
    // Tail boom with its stripe, fin and tail rotor.
    sketch.Polygon({{3.0, 12.6}, {12.0, 11.6}, {12.0, 15.4}, {3.0, 14.4}},
                   Barrel(11.6, 15.4, livery.Main));
    sketch.Rect(6.5, 12.2, 8.3, 14.8, Solid(livery.Accent));
    sketch.Rect(2.5, 10.0, 5.0, 17.0, Barrel(10.0, 17.0, Shade(livery.Main, -15)));
    Stroke(sketch, {3.6, 7.6}, {3.6, 19.4}, 1.0, palette::Steel4);
    // Fuselage and canopy, nose to the right.
    sketch.Ellipse({17.0, 13.5}, 8.0, 5.2, Sphere({17.0, 13.5}, 8.0, livery.Main));
    sketch.Rect(12.0, 12.8, 16.0, 14.2, Solid(livery.Accent));
    sketch.Ellipse({21.5, 13.5}, 3.8, 3.6, Solid(palette::Glass1));
    sketch.Ellipse({21.6, 13.3}, 3.2, 3.0, Sphere({21.6, 13.3}, 3.2, palette::Glass3));
}

// The main rotor, drawn over the outlined body so that the thin blades keep
// their own colour: four blades, along the axes in frame 0 and turned by 45
// degrees in frame 1.
Picture RotorLayer(int frame) {
    return RenderSketch(
        [frame](Sketch& sketch) {
            const Point hub{15.0, 13.5};
            // Angles are fractions of a full turn, so 0.125 is 45 degrees and the step of 0.25
            // below sets the blades at right angles. Any frame other than 0 gives the turned
            // position.
            const double start = frame == 0 ? 0.0 : 0.125;
            for (int i = 0; i < 4; ++i) {
                const double turn = start + i * 0.25;
                // A wide dark blade goes under a narrow light one, leaving a dark edge. The tips
                // reach 12.4 units from the hub, so in frame 0 the rotor spans x = 2.6 to 27.4,
                // within the allowed area.
                sketch.Line(Polar(hub, 1.0, turn), Polar(hub, 12.4, turn), 1.5,
                            Solid(palette::Steel1));
                sketch.Line(Polar(hub, 2.0, turn), Polar(hub, 11.6, turn), 0.6,
                            Solid(palette::Steel3));
            }
            // The hub is painted after the blades to hide their inner ends, which start at radius
            // 1.
            sketch.Ellipse(hub, 1.8, 1.8, Solid(palette::Ink));
            sketch.Ellipse(hub, 1.2, 1.2, Sphere(hub, 1.2, palette::Steel4));
        },
        UnitSize, UnitSize);
}

// The ground shadow of a flying helicopter, offset down and right.
void AddFlightShadow(Picture& picture) {
    Sketch shadow(UnitSize, UnitSize);
    shadow.Ellipse({20.0, 20.0}, 7.0, 4.4, Solid(palette::GroundShadow));
    shadow.Rect(8.0, 19.0, 16.0, 21.0, Solid(palette::GroundShadow));
    const Picture cast = shadow.Resolve();
    for (int y = 0; y < UnitSize; ++y) {
        for (int x = 0; x < UnitSize; ++x) {
            // Touches transparent pixels alone, so the body and rotor are never darkened. The
            // parity test gives a chequerboard: (20, 20) may be set, but (21, 20) may not.
            if (!IsOpaque(picture.At(x, y)) && IsOpaque(cast.At(x, y)) && (x + y) % 2 == 0) {
                picture.Set(x, y, palette::GroundShadow);
            }
        }
    }
}

} // namespace

Livery PlayerLivery() {
    return Livery{palette::Blue3, palette::Yellow3};
}

Livery EnemyLivery() {
    return Livery{palette::Rust3, palette::Steel2};
}

Picture DrawWorkerRobot(const Livery& livery) {
    // Capturing livery by reference works because RenderSketch calls the function before it
    // returns and does not keep it.
    return FinishUnit(RenderSketch([&](Sketch& s) { SketchRobot(s, livery); }, UnitSize, UnitSize));
}

Picture DrawLightTank(const Livery& livery) {
    return FinishUnit(RenderSketch([&](Sketch& s) { SketchTank(s, livery); }, UnitSize, UnitSize));
}

Picture DrawHelicopter(const Livery& livery, int rotorFrame) {
    Picture picture = FinishUnit(
        RenderSketch([&](Sketch& s) { SketchHelicopterBody(s, livery); }, UnitSize, UnitSize));
    // The rotor layer is transparent between its blades, so the body stays visible there. The
    // shadow has to wait until both are in place, since it fills just what they leave free.
    picture.Place(RotorLayer(rotorFrame), 0, 0);
    AddFlightShadow(picture);
    return FinishUnit(picture);
}

} // namespace art
