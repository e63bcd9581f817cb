/*
 * Adds small building details to a sketch, in the caller's coordinates with y growing downwards.
 * The functions keep no state of their own. They layer shapes from back to front, so the order of
 * the calls within them matters.
 */
#include "BuildingParts.h"

#include "Paints.h"
#include "Palette.h"

#include <cmath>

namespace art {

void Box(Sketch& sketch, double left, double top, double right, double bottom, double height,
         Argb roof, Argb wall) {
    // The box's height is taken out of its own rectangle: top 10, bottom 30 and height 8 put the
    // eave at 22, with the roof from 10 to 22 and the wall from 22 to 30. Height should stay below
    // bottom - top, or no roof is left.
    const double eave = bottom - height;
    sketch.Rect(left, top, right, eave,
                Linear({left, top}, Shade(roof, 40), {right, eave}, Shade(roof, -40)));
    sketch.Rect(left, eave, right, bottom,
                Linear({left, eave}, Shade(wall, 10), {right, bottom}, Shade(wall, -50)));
    // The lit edge of the roof along the eave, and the dark line under it.
    sketch.Rect(left, eave - 0.8, right, eave, Solid(Shade(roof, 90)));
    sketch.Rect(left, eave, right, eave + 0.7, Solid(Shade(wall, -90)));
}

void WindowRow(Sketch& sketch, double left, double right, double top, int count, double width,
               double height, Argb glass) {
    // Spreads the windows so that the last ends at right: 0 to 20 with three windows of width 4
    // gives a gap of 4 and starts at 0, 8 and 16. A single window sits at left, which also avoids
    // dividing by zero.
    const double gap = count > 1 ? (right - left - count * width) / (count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        const double x = left + i * (width + gap);
        // The frame reaches 0.5 past the pane on each side, so the row extends that far beyond
        // left and right.
        sketch.Rect(x - 0.5, top - 0.5, x + width + 0.5, top + height + 0.5,
                    Solid(palette::Steel1));
        sketch.Rect(x, top, x + width, top + height,
                    Linear({x, top}, Shade(glass, 60), {x + width, top + height}, glass));
    }
}

void HazardStripes(Sketch& sketch, double left, double top, double right, double bottom) {
    sketch.Rect(left, top, right, bottom, [](double x, double y) {
        // Points with equal x + y share a band, which makes the stripes diagonal. Floor keeps the
        // bands even below zero: a sum of -1 gives band -1, where truncation would give 0 and a
        // yellow band of double width.
        const int band = static_cast<int>(std::floor((x + y) / 2.0));
        return band % 2 == 0 ? palette::Yellow3 : palette::Ink;
    });
}

void Lamp(Sketch& sketch, Point centre, double radius, Argb colour) {
    sketch.Ellipse(centre, radius, radius, Solid(Shade(colour, -60)));
    // The highlight shifts up and left by 0.2 of the radius on each axis; with its own 0.6 it
    // stays inside the dark disc.
    sketch.Ellipse({centre.X - radius * 0.2, centre.Y - radius * 0.2}, radius * 0.6, radius * 0.6,
                   Solid(Shade(colour, 120)));
}

void Stroke(Sketch& sketch, Point from, Point to, double width, Argb colour) {
    sketch.Line(from, to, width, Solid(colour));
}

void Ribs(Sketch& sketch, double left, double top, double right, double bottom, double pitch,
          Argb colour) {
    // Ribs start half a pitch in: 0 to 10 with pitch 4 draws them at 2 and 6. Pitch must be
    // positive, or the loop would not end.
    for (double x = left + pitch / 2; x < right; x += pitch) {
        sketch.Rect(x, top, x + 0.6, bottom, Solid(colour));
    }
}

} // namespace art
