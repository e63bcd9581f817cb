#include "HeliFactory.h"

#include "BuildingParts.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

#include <cmath>

namespace art {

namespace {

// The hangar keeps off column 0: a new unit is keyed by the colour at (0, 30)
// of the last map picture drawn, which must stay see-through.
constexpr double HangarLeft = 2.5;
constexpr double HangarRight = 25.0;
constexpr double HangarMiddle = (HangarLeft + HangarRight) / 2;

// The height of the hangar's arch above its eaves at x: a half ellipse.
double ArchRise(double x) {
    const double t = (x - HangarMiddle) / (HangarMiddle - HangarLeft);
    const double q = 1.0 - t * t;
    return q > 0 ? 8.5 * std::sqrt(q) : 0.0;
}

// The outline between two arches: the arch at the back (eaves at y = back)
// and the one at the front (eaves at y = front).
Outline ArchBand(double back, double front) {
    Outline band;
    for (int i = 0; i <= 16; ++i) {
        const double x = HangarLeft + (HangarRight - HangarLeft) * i / 16.0;
        band.push_back({x, back - ArchRise(x)});
    }
    for (int i = 16; i >= 0; --i) {
        const double x = HangarLeft + (HangarRight - HangarLeft) * i / 16.0;
        band.push_back({x, front - ArchRise(x)});
    }
    return band;
}

// An arched hangar seen from the front: the curved roof with its ribs runs
// back from the gable, whose wide door stands open.
void SketchHangar(Sketch& sketch) {
    const Paint roof = Grain(Cylinder(HangarLeft, HangarRight, palette::Steel4), 4, 13);
    sketch.Polygon(ArchBand(17.0, 33.0), roof);
    for (double back = 19.5; back < 33.0; back += 3.0) {
        Outline rib;
        for (int i = 0; i <= 16; ++i) {
            const double x = HangarLeft + (HangarRight - HangarLeft) * i / 16.0;
            rib.push_back({x, back - ArchRise(x)});
        }
        for (std::size_t i = 0; i + 1 < rib.size(); ++i) {
            Stroke(sketch, rib[i], rib[i + 1], 0.5, Shade(palette::Steel4, -50));
        }
    }
    // The gable: the front arch down to the ground.
    Outline gable = ArchBand(33.0, 33.0);
    gable.resize(17);
    gable.push_back({HangarRight, 44.0});
    gable.push_back({HangarLeft, 44.0});
    sketch.Polygon(
        gable, Linear({HangarLeft, 25}, palette::Concrete3, {HangarRight, 44}, palette::Concrete1));
    Outline lip = ArchBand(33.0, 34.0);
    sketch.Polygon(lip, Solid(palette::Steel5));
    // The open door, a helicopter's nose and rotor showing in the dark.
    HazardStripes(sketch, 4.5, 31.0, 22.0, 32.6);
    sketch.Rect(5.5, 32.6, 21.0, 44.0, Linear({0, 32.6}, palette::Ink, {0, 44.0}, palette::Steel1));
    Stroke(sketch, {6.0, 36.0}, {20.5, 35.0}, 0.8, palette::Steel3);
    sketch.Ellipse({13.2, 40.6}, 4.2, 3.0, Sphere({13.2, 40.6}, 4.2, palette::Blue3));
    sketch.Ellipse({13.2, 41.6}, 2.4, 1.6, Solid(palette::Glass3));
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
