#include "Headquarters.h"

#include "BuildingParts.h"
#include "Effects.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

namespace art {

namespace {

void SketchMainBlock(Sketch& sketch) {
    Box(sketch, 2.0, 6.0, 46.0, 46.0, 11.0, palette::Steel3, palette::Concrete2);
    // Roof plant: vents along the back edge.
    for (const double x : {4.5, 40.0}) {
        sketch.Rect(x, 8.0, x + 3.5, 12.5, Cylinder(x, x + 3.5, palette::Steel4));
        Stroke(sketch, {x, 9.5}, {x + 3.5, 9.5}, 0.5, palette::Steel1);
    }
    // The raised command bridge with its glass band.
    Box(sketch, 9.0, 9.0, 39.0, 31.0, 7.0, palette::Blue3, palette::Steel2);
    sketch.Rect(10.0, 25.4, 38.0, 29.0,
                Linear({10, 25.4}, palette::Glass4, {38, 29}, palette::Glass2));
    for (double x = 13.5; x < 38.0; x += 3.5) {
        Stroke(sketch, {x, 25.4}, {x, 29.0}, 0.5, palette::Glass1);
    }
    // Our emblem on the bridge roof: a yellow chevron.
    const Outline chevron = {{17.0, 12.0}, {24.0, 17.0}, {31.0, 12.0},
                             {31.0, 15.6}, {24.0, 20.6}, {17.0, 15.6}};
    sketch.Polygon(Shifted(chevron, 0.7, 0.7), Solid(palette::Blue1));
    sketch.Polygon(chevron, Linear({17, 12}, palette::Yellow4, {31, 20}, palette::Yellow2));
    // The front: windows either side of the lit entrance.
    WindowRow(sketch, 4.5, 16.0, 38.5, 3, 2.4, 2.2, palette::Glass3);
    WindowRow(sketch, 32.0, 43.5, 38.5, 3, 2.4, 2.2, palette::Glass3);
    HazardStripes(sketch, 18.5, 36.0, 29.5, 37.4);
    sketch.Rect(19.5, 37.4, 28.5, 46.0,
                Linear({0, 37.4}, palette::Glass3, {0, 46}, palette::Glass1));
    Stroke(sketch, {24.0, 37.4}, {24.0, 46.0}, 0.6, palette::Steel1);
    Lamp(sketch, {3.4, 7.4}, 1.0, palette::LampRed);
    Lamp(sketch, {44.6, 7.4}, 1.0, palette::LampRed);
}

// The garage row along the bottom, with three roller doors.
void SketchGarages(Sketch& sketch) {
    Box(sketch, 3.0, 50.5, 47.0, 62.0, 6.0, palette::Steel3, palette::Concrete2);
    for (int i = 0; i < 3; ++i) {
        const double x = 6.0 + i * 14.0;
        sketch.Rect(x, 57.0, x + 10.0, 62.0, Solid(palette::Steel2));
        for (double y = 57.8; y < 62.0; y += 1.2) {
            Stroke(sketch, {x, y}, {x + 10.0, y}, 0.4, palette::Steel1);
        }
        HazardStripes(sketch, x, 56.0, x + 10.0, 57.0);
    }
}

// A lattice radio mast on the right with a warning lamp on top.
void SketchMast(Sketch& sketch) {
    Box(sketch, 50.5, 36.0, 62.0, 46.0, 3.0, palette::Concrete3, palette::Concrete2);
    Stroke(sketch, {53.0, 41.0}, {55.8, 5.0}, 1.0, palette::Steel4);
    Stroke(sketch, {59.5, 41.0}, {56.6, 5.0}, 1.0, palette::Steel2);
    for (double y = 9.0; y < 40.0; y += 4.0) {
        const double half = 0.6 + (y - 5.0) / 36.0 * 2.6;
        Stroke(sketch, {56.2 - half, y}, {56.2 + half, y + 4.0}, 0.5, palette::Steel3);
        Stroke(sketch, {56.2 + half, y}, {56.2 - half, y + 4.0}, 0.5, palette::Steel3);
    }
    Stroke(sketch, {56.2, 5.0}, {56.2, 1.5}, 0.6, palette::Steel4);
    Lamp(sketch, {56.2, 2.2}, 1.3, palette::LampRed);
}

// A radar dish on its pedestal in the corner.
void SketchRadar(Sketch& sketch) {
    Box(sketch, 51.0, 52.0, 62.0, 62.0, 3.0, palette::Concrete3, palette::Concrete2);
    sketch.Rect(55.4, 53.0, 57.6, 58.0, Cylinder(55.4, 57.6, palette::Steel3));
    sketch.Ellipse({56.5, 52.5}, 5.2, 3.4, Solid(palette::Steel2));
    sketch.Ellipse({56.0, 52.0}, 4.6, 2.8, Sphere({54.5, 51.0}, 5.0, palette::Steel5));
    Stroke(sketch, {56.0, 52.0}, {58.5, 49.0}, 0.5, palette::Steel1);
    sketch.Ellipse({58.6, 48.9}, 0.7, 0.7, Solid(palette::Yellow3));
}

// Clears row and column HeadquartersSeam where a 48 × 48 picture that follows
// would take them as its margin.
void KeepSeamClear(Picture& picture) {
    ClearRect(picture, 0, HeadquartersSeam, HeadquartersSeam + 1, HeadquartersSeam + 1);
    ClearRect(picture, HeadquartersSeam, 0, HeadquartersSeam + 1, HeadquartersSeam + 1);
}

} // namespace

void SketchCommandCentre(Sketch& sketch) {
    SketchMainBlock(sketch);
}

void SketchHeadquarters(Sketch& sketch) {
    SketchMast(sketch);
    SketchMainBlock(sketch);
    SketchGarages(sketch);
    SketchRadar(sketch);
}

Picture DrawHeadquarters() {
    Picture picture =
        Finish(RenderSketch(SketchHeadquarters, HeadquartersSize, HeadquartersSize), 3);
    KeepSeamClear(picture);
    return picture;
}

Picture DrawHeadquartersButton() {
    const double scale = (HeadquartersButtonSize - 1.0) / HeadquartersSize;
    return Finish(
        RenderSketch(SketchHeadquarters, HeadquartersButtonSize, HeadquartersButtonSize, scale), 0);
}

} // namespace art
