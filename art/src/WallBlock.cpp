/*
 * Paints a block of stone as flat and shaded rectangles: three rows of large slabs above, four
 * courses of small bricks below, both cut off at the same left and right edges. The face comes
 * last because its edge strip overlaps the bottom of the slabs by 0.3.
 */
#include "WallBlock.h"

#include "BuildingParts.h"
#include "Paints.h"
#include "Palette.h"
#include "Render.h"

namespace art {

namespace {

constexpr double Left = 2.0;
constexpr double Right = 44.0;
constexpr double Top = 3.0;
constexpr double Eave = 29.0;
constexpr double Ground = 44.0;

// The walkway on top: three rows of dressed slabs, each lit on its top-left.
void SketchTop(Sketch& sketch) {
    const double rowHeight = (Eave - Top) / 3.0;
    for (int row = 0; row < 3; ++row) {
        const double y0 = Top + row * rowHeight;
        const double shift = row % 2 == 0 ? 0.0 : 7.0;
        for (double x0 = Left - shift; x0 < Right; x0 += 14.0) {
            const double l = x0 < Left ? Left : x0;
            const double r = x0 + 14.0 > Right ? Right : x0 + 14.0;
            // Picks one of three tones. Row 1 starts at x0 = -5, and -5 + 5 = 0 keeps the
            // remainder from going negative; its slabs get n = 0, 2, 1, 0, so neighbours differ,
            // with shades 10, -18, -4, 10.
            const int n = static_cast<int>(x0 + row * 5) % 3;
            const Argb stone = Shade(palette::Concrete3, 10 - 14 * n);
            sketch.Rect(l, y0, r, y0 + rowHeight, Solid(palette::Concrete2));
            sketch.Rect(
                l + 0.5, y0 + 0.5, r - 0.5, y0 + rowHeight - 0.5,
                Grain(Linear({l, y0}, Shade(stone, 35), {r, y0 + rowHeight}, Shade(stone, -25)), 7,
                      31 + row));
        }
    }
}

// The face toward the viewer: courses of bricks in running bond.
void SketchFace(Sketch& sketch) {
    sketch.Rect(Left, Eave, Right, Ground, Solid(palette::Concrete1));
    const double course = (Ground - Eave) / 4.0;
    for (int row = 0; row < 4; ++row) {
        const double y0 = Eave + row * course;
        const double shift = row % 2 == 0 ? 0.0 : 3.5;
        for (double x0 = Left - shift; x0 < Right; x0 += 7.0) {
            const double l = x0 < Left ? Left : x0;
            const double r = x0 + 7.0 > Right ? Right : x0 + 7.0;
            // The gradient spans the whole face rather than one brick, so the shading runs on
            // across the courses. The insets leave the Concrete1 ground showing as joints.
            sketch.Rect(l + 0.5, y0 + 0.5, r - 0.5, y0 + course - 0.3,
                        Grain(Linear({Left, Eave}, palette::Concrete2, {Right, Ground},
                                     Shade(palette::Concrete2, -30)),
                              8, 41 + row));
        }
    }
    sketch.Rect(Left, Eave - 0.3, Right, Eave + 0.6, Solid(palette::Concrete4));
}

} // namespace

void SketchWallBlock(Sketch& sketch) {
    SketchTop(sketch);
    SketchFace(sketch);
}

Picture DrawWallBlock() {
    return Finish(RenderSketch(SketchWallBlock, 48, 48), 3);
}

} // namespace art
