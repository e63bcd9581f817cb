/*
 * Draws the two icons with the shared sketch code and then settles their key colours. In both,
 * pixels that happen to match the key are first moved to a neighbouring colour, and the key itself
 * is written afterwards. Swapping these steps would change the intended key pixels as well.
 */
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
    // The shapes share a centre and shrink from red to yellow, so each one leaves a band of the
    // one before it visible.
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
    constexpr Argb Metal = Rgb(98, 118, 102);
    // Brushed metal: fine horizontal streaks under a diagonal sheen.
    sketch.Rect(0, 0, IconWidth, IconHeight,
                Grain(
                    [](double x, double y) {
                        // Runs from 0 at the top left to 1 at the bottom right, since 30 + 20 *
                        // 1.5 = 60. At (10, 10) it is 25 / 60, which gives a mix weight of 106.
                        const double sheen = (x + y * 1.5) / 60.0;
                        const Argb base =
                            Mix(Shade(Metal, 45), Shade(Metal, -75), static_cast<int>(sheen * 256));
                        return static_cast<int>(y) % 2 == 1 ? Shade(base, -12) : base;
                    },
                    10, 101));
    // An ingot lying on the plate: bright top, shaded front and side.
    const Outline top = {{9.0, 4.5}, {21.0, 4.5}, {23.0, 9.5}, {7.0, 9.5}};
    const Outline front = {{7.0, 9.5}, {23.0, 9.5}, {23.0, 14.5}, {7.0, 14.5}};
    const Outline side = {{21.0, 4.5}, {23.0, 9.5}, {23.0, 14.5}, {24.6, 13.0}, {24.6, 8.0}};
    // This shifted copy is the ingot's shadow. The front face covers most of it, leaving a strip
    // below from y = 14.5 to 15.7.
    sketch.Polygon(Shifted(front, 1.2, 1.2), Solid(Shade(Metal, -80)));
    sketch.Polygon(top, Linear({7, 4}, Shade(Metal, 110), {23, 10}, Shade(Metal, 40)));
    sketch.Polygon(front, Linear({7, 9}, Shade(Metal, 10), {23, 15}, Shade(Metal, -45)));
    sketch.Polygon(side, Solid(Shade(Metal, -65)));
    Stroke(sketch, {7.0, 9.5}, {23.0, 9.5}, 0.6, Shade(Metal, 130));
    // The centres lie 2.2 units in from the edges: 30 - 2.2 = 27.8 and 20 - 2.2 = 17.8.
    for (const Point rivet :
         {Point{2.2, 2.2}, Point{27.8, 2.2}, Point{27.8, 17.8}, Point{2.2, 17.8}}) {
        sketch.Ellipse(rivet, 1.2, 1.2, Sphere(rivet, 1.2, Metal));
    }
}

} // namespace

Picture DrawEnergyIcon() {
    Picture burst = RenderSketch(SketchBurst, IconWidth, IconHeight);
    AddOutline(burst, palette::Rust1);
    AvoidWhite(burst);
    ReplaceColour(burst, EnergyKey, Rgb(0, 0, 254));
    Picture icon(IconWidth, IconHeight, EnergyKey);
    // Place skips transparent pixels, so the key fill stays visible around the burst.
    icon.Place(burst, 0, 0);
    icon.Set(0, IconHeight - 1, EnergyKey);
    return icon;
}

Picture DrawMetalIcon() {
    Picture icon = RenderSketch(SketchPlate, IconWidth, IconHeight);
    AddRims(icon, 60, 70);
    ReplaceColour(icon, MetalKey, Rgb(254, 0, 0));
    // Written after the replacement, which would otherwise turn this pixel into (254, 0, 0) too.
    icon.Set(0, IconHeight - 1, MetalKey);
    return icon;
}

} // namespace art
