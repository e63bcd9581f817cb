#include "HeliFactory.h"

#include "BuildingParts.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

namespace art {

namespace {

constexpr double HangarLeft = 2.0;
constexpr double HangarRight = 22.0;

// An arched hangar: its curved roof runs from the back to the front gable.
void SketchHangar(Sketch& sketch) {
    const Paint roof = Grain(Cylinder(HangarLeft, HangarRight, palette::Steel4), 4, 13);
    sketch.Ellipse({12.0, 8.0}, 10.0, 4.5, roof);
    sketch.Rect(HangarLeft, 8.0, HangarRight, 36.0, roof);
    for (double y = 9.0; y < 35.0; y += 3.0) {
        Stroke(sketch, {HangarLeft, y}, {HangarRight, y}, 0.5, Shade(palette::Steel4, -55));
    }
    // The front gable with its sliding doors.
    sketch.Ellipse({12.0, 44.0}, 10.0, 9.5,
                   Linear({2, 35}, palette::Concrete3, {22, 44}, palette::Concrete1));
    Stroke(sketch, {HangarLeft, 44.0}, {HangarRight, 44.0}, 0.6, palette::Ink);
    sketch.Rect(5.5, 37.0, 18.5, 44.0, Solid(palette::Steel2));
    for (double x = 7.5; x < 18.0; x += 2.2) {
        Stroke(sketch, {x, 37.0}, {x, 44.0}, 0.5, palette::Steel1);
    }
    HazardStripes(sketch, 5.5, 36.0, 18.5, 37.2);
}

void SketchPad(Sketch& sketch) {
    Box(sketch, 24.0, 18.0, 46.0, 44.0, 2.2, palette::Steel2, palette::Concrete2);
    const Paint ring = Solid(palette::Yellow3);
    sketch.Ellipse({35.0, 30.0}, 9.0, 8.6, ring);
    sketch.Ellipse(
        {35.0, 30.0}, 7.6, 7.2,
        Grain(Linear({27, 22}, Shade(palette::Steel2, 20), {43, 38}, Shade(palette::Steel2, -20)),
              4, 17));
    // The H, with a thin dark edge so it reads on the asphalt.
    const Paint shadow = Solid(palette::Ink);
    const Paint paint = Solid(palette::Steam3);
    for (const auto& [dx, p] : {std::pair{0.6, shadow}, std::pair{0.0, paint}}) {
        sketch.Rect(31.0 + dx, 25.0 + dx, 33.0 + dx, 35.0 + dx, p);
        sketch.Rect(37.0 + dx, 25.0 + dx, 39.0 + dx, 35.0 + dx, p);
        sketch.Rect(33.0 + dx, 29.0 + dx, 37.0 + dx, 31.0 + dx, p);
    }
    for (const Point corner :
         {Point{25.6, 19.6}, Point{44.4, 19.6}, Point{25.6, 40.2}, Point{44.4, 40.2}}) {
        Lamp(sketch, corner, 0.8, palette::Yellow3);
    }
}

void SketchWindsock(Sketch& sketch) {
    Stroke(sketch, {27.5, 2.5}, {27.5, 17.5}, 0.9, palette::Steel4);
    const Outline sock = {{28.0, 3.0}, {36.0, 4.2}, {36.0, 5.6}, {28.0, 6.4}};
    sketch.Polygon(sock, [](double x, double) {
        return static_cast<int>((x - 28.0) / 2.0) % 2 == 0 ? palette::Orange : palette::Steam3;
    });
}

} // namespace

void SketchHeliFactory(Sketch& sketch) {
    SketchPad(sketch);
    SketchWindsock(sketch);
    SketchHangar(sketch);
}

Picture DrawHeliFactory() {
    return Finish(RenderSketch(SketchHeliFactory, 48, 48), 3);
}

} // namespace art
