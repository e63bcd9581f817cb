#include "ResourceIcons.h"

#include "BuildingParts.h"
#include "Effects.h"
#include "Geometry.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

namespace art {

namespace {

void SketchBurst(Sketch& sketch) {
    const Point centre{15.0, 10.0};
    sketch.Polygon(Star(centre, 9, 9.4, 4.4, 0.03), Solid(palette::SignalRed));
    sketch.Polygon(Star(centre, 9, 6.6, 3.4, 0.08), Solid(palette::Orange));
    sketch.Polygon(Star(centre, 7, 4.6, 2.6, 0.0), Solid(palette::Yellow3));
    sketch.Ellipse(centre, 2.2, 2.2, Solid(palette::Yellow4));
    // A small bolt across the flash.
    sketch.Polygon({{17.2, 4.6},
                    {12.6, 10.6},
                    {15.0, 10.6},
                    {12.8, 15.4},
                    {17.6, 9.2},
                    {15.2, 9.2},
                    {17.8, 4.6}},
                   Solid(palette::Shine));
}

void SketchPlate(Sketch& sketch) {
    constexpr Argb Metal = Rgb(128, 146, 128);
    // Brushed metal: fine horizontal streaks over a top-left light.
    sketch.Rect(0, 0, IconWidth, IconHeight,
                Grain(
                    [](double x, double y) {
                        const Argb base = Mix(Shade(Metal, 40), Shade(Metal, -50),
                                              static_cast<int>((x + y * 1.5) / 60.0 * 256));
                        return static_cast<int>(y) % 3 == 1 ? Shade(base, -14) : base;
                    },
                    8, 101));
    // An ingot stamped into the plate.
    const Outline ingot = {{8.0, 5.0}, {22.0, 5.0}, {25.0, 15.0}, {5.0, 15.0}};
    sketch.Polygon(Shifted(ingot, 0.8, 0.8), Solid(Shade(Metal, -70)));
    sketch.Polygon(ingot, Linear({5, 5}, Shade(Metal, 70), {25, 15}, Shade(Metal, -25)));
    sketch.Polygon({{9.0, 6.0}, {21.0, 6.0}, {21.8, 8.6}, {8.2, 8.6}}, Solid(Shade(Metal, 95)));
    for (const Point rivet :
         {Point{2.2, 2.2}, Point{27.8, 2.2}, Point{27.8, 17.8}, Point{2.2, 17.8}}) {
        sketch.Ellipse(rivet, 1.1, 1.1, Sphere(rivet, 1.1, Metal));
    }
}

} // namespace

Picture DrawEnergyIcon() {
    Picture burst = RenderSketch(SketchBurst, IconWidth, IconHeight);
    AddOutline(burst, palette::Rust1);
    AvoidWhite(burst);
    ReplaceColour(burst, EnergyKey, Rgb(0, 0, 254));
    Picture icon(IconWidth, IconHeight, EnergyKey);
    icon.Place(burst, 0, 0);
    icon.Set(0, IconHeight - 1, EnergyKey);
    return icon;
}

Picture DrawMetalIcon() {
    Picture icon = RenderSketch(SketchPlate, IconWidth, IconHeight);
    AddRims(icon, 60, 70);
    ReplaceColour(icon, MetalKey, Rgb(254, 0, 0));
    icon.Set(0, IconHeight - 1, MetalKey);
    return icon;
}

} // namespace art
