/*
 * Paints the mine as layers of shapes, each covering what was drawn before it. SketchMine sets the
 * order from back to front, and DrawMine renders that sketch and finishes it as a picture. The
 * parts share no variables, only matching coordinates: legs, shaft box, cage, ropes and wheels
 * meet because their numbers agree, so moving one means moving its neighbours.
 */
#include "Mine.h"

#include "BuildingParts.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

namespace art {

namespace {

// A steel member of the winding tower, lit on its left.
void Girder(Sketch& sketch, Point from, Point to, double width) {
    sketch.Line(from, to, width, Solid(palette::Rust2));
    // The light strip shifts only in x, which suits steep members; on a level one it would merely
    // slide along. At width 1.8 it moves 0.36 left and is 0.81 wide.
    sketch.Line({from.X - width * 0.2, from.Y}, {to.X - width * 0.2, to.Y}, width * 0.45,
                Solid(palette::Rust4));
}

void SketchHoistHouse(Sketch& sketch) {
    Box(sketch, 33.0, 29.0, 46.0, 44.0, 7.0, palette::Steel3, palette::Concrete2);
    for (double x = 35.0; x < 46.0; x += 2.5) {
        Stroke(sketch, {x, 29.3}, {x, 36.6}, 0.5, Shade(palette::Steel3, -45));
    }
    WindowRow(sketch, 35.5, 44.0, 38.5, 2, 2.4, 2.0, palette::Glass3);
}

void SketchHeadFrame(Sketch& sketch) {
    // The backstay leans toward the hoist house and carries the load.
    Girder(sketch, {27.0, 8.0}, {38.0, 30.0}, 1.6);
    const Point leftFoot{15.0, 40.0};
    const Point rightFoot{33.0, 40.0};
    const Point leftTop{21.0, 8.0};
    const Point rightTop{27.0, 8.0};
    auto along = [](Point a, Point b, double t) {
        return Point{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
    };
    // Cross bracing between the legs, in four storeys.
    for (int i = 0; i < 4; ++i) {
        // Dividing by 4.0 keeps the fraction. For i = 1 the storey runs from (16.5, 32) and (31.5,
        // 32) up to (18, 24) and (30, 24).
        const double t0 = i / 4.0;
        const double t1 = (i + 1) / 4.0;
        const Point l0 = along(leftFoot, leftTop, t0);
        const Point r0 = along(rightFoot, rightTop, t0);
        const Point l1 = along(leftFoot, leftTop, t1);
        const Point r1 = along(rightFoot, rightTop, t1);
        Stroke(sketch, l0, r1, 0.7, palette::Rust2);
        Stroke(sketch, r0, l1, 0.7, palette::Rust2);
        Stroke(sketch, l1, r1, 0.9, palette::Rust3);
    }
    // The legs come after the bracing so that they cover its ends.
    Girder(sketch, leftFoot, leftTop, 1.8);
    Girder(sketch, rightFoot, rightTop, 1.8);
    sketch.Rect(19.0, 6.8, 29.5, 8.6, Barrel(6.8, 8.6, palette::Rust3));
}

void SketchSheaves(Sketch& sketch) {
    for (const double x : {21.5, 27.0}) {
        sketch.Ellipse({x, 5.0}, 3.4, 3.4, Solid(palette::Ink));
        sketch.Ellipse({x, 5.0}, 2.6, 2.6, Solid(palette::Steel2));
        sketch.Ellipse({x, 5.0}, 1.9, 1.9, Solid(palette::Ink));
        Stroke(sketch, {x - 2.0, 5.0}, {x + 2.0, 5.0}, 0.5, palette::Steel4);
        Stroke(sketch, {x, 3.0}, {x, 7.0}, 0.5, palette::Steel4);
        sketch.Ellipse({x, 5.0}, 0.8, 0.8, Solid(palette::Yellow3));
    }
    // Hoisting ropes down to the cage and across to the hoist house.
    Stroke(sketch, {19.0, 5.2}, {19.3, 30.0}, 0.45, palette::Steel1);
    // x = 29.4 lies on the right wheel's steel ring (28.9 to 29.6), and y = 30 ends the rope just
    // below the cage's top edge at 29.5.
    Stroke(sketch, {29.4, 5.2}, {29.1, 30.0}, 0.45, palette::Steel1);
    Stroke(sketch, {29.0, 3.5}, {35.0, 31.0}, 0.45, palette::Steel1);
    Lamp(sketch, {24.3, 1.6}, 1.0, palette::LampRed);
}

void SketchShaft(Sketch& sketch) {
    Box(sketch, 14.0, 35.0, 34.0, 44.0, 3.0, palette::Concrete3, palette::Concrete2);
    sketch.Rect(17.0, 36.2, 31.0, 40.2,
                Linear({0, 36.2}, palette::Ink, {0, 40.2}, palette::Steel1));
    // The cage, halfway out of the shaft.
    sketch.Rect(18.5, 29.5, 30.0, 38.5, Cylinder(18.5, 30.0, palette::Steel4));
    HazardStripes(sketch, 18.5, 29.5, 30.0, 31.0);
    Stroke(sketch, {21.0, 32.5}, {21.0, 38.0}, 0.6, palette::Steel2);
    Stroke(sketch, {24.2, 32.5}, {24.2, 38.0}, 0.6, palette::Steel2);
    Stroke(sketch, {27.4, 32.5}, {27.4, 38.0}, 0.6, palette::Steel2);
}

void SketchOreCart(Sketch& sketch) {
    Stroke(sketch, {1.5, 44.2}, {14.0, 44.2}, 0.7, palette::Steel3);
    // The ore goes in before the cart body, which hides the lumps below y = 38 and leaves them
    // heaped over the rim.
    sketch.Ellipse({6.0, 37.0}, 3.0, 2.0, Sphere({6.0, 37.0}, 3.0, palette::Ore2));
    sketch.Ellipse({9.6, 37.2}, 2.6, 1.8, Sphere({9.6, 37.2}, 2.6, palette::Rock3));
    sketch.Polygon({{2.5, 38.0}, {13.0, 38.0}, {12.0, 42.6}, {3.5, 42.6}},
                   Barrel(38.0, 42.6, palette::Steel3));
    Stroke(sketch, {2.5, 38.2}, {13.0, 38.2}, 0.6, palette::Steel5);
    for (const double x : {5.0, 10.6}) {
        sketch.Ellipse({x, 43.2}, 1.3, 1.3, Solid(palette::Ink));
    }
    sketch.Ellipse({5.2, 36.2}, 0.7, 0.6, Solid(palette::Ore3));
}

} // namespace

void SketchMine(Sketch& sketch) {
    SketchHoistHouse(sketch);
    SketchHeadFrame(sketch);
    // The shaft follows the head frame so that its box hides the feet of the legs at y = 40, and
    // precedes the sheaves so that the ropes show in front of the cage.
    SketchShaft(sketch);
    SketchSheaves(sketch);
    SketchOreCart(sketch);
}

Picture DrawMine() {
    return Finish(RenderSketch(SketchMine, 48, 48), 3);
}

} // namespace art
