// A drawing surface that samples each pixel several times, so that shapes
// drawn in design coordinates come out with clean edges at any scale.
#pragma once

#include "Argb.h"
#include "Geometry.h"
#include "Picture.h"

#include <functional>
#include <vector>

namespace art {

// The colour of a shape at a point given in design coordinates; returning
// Clear erases.
using Paint = std::function<Argb(double x, double y)>;

class Sketch {
public:
    // A transparent surface of width × height pixels, each sampled
    // samples × samples times.
    Sketch(int width, int height, int samples = 4);

    // Design coordinates map to pixels as pixel = design * scale + offset.
    void SetTransform(double scale, double offsetX, double offsetY);
    double Scale() const { return m_scale; }

    void Polygon(const Outline& points, const Paint& paint);
    void Ellipse(Point centre, double radiusX, double radiusY, const Paint& paint);
    void Rect(double left, double top, double right, double bottom, const Paint& paint);
    // A straight stroke of the given width (in design units) with square ends.
    void Line(Point from, Point to, double width, const Paint& paint);

    // Each pixel becomes opaque when at least half of its samples are, with
    // the mean colour of those samples.
    Picture Resolve() const;

private:
    Point ToDesign(double sx, double sy) const;
    void FillRow(int row, double fromX, double toX, const Paint& paint);

    int m_width;
    int m_height;
    int m_samples;
    double m_scale = 1.0;
    double m_offsetX = 0.0;
    double m_offsetY = 0.0;
    std::vector<Argb> m_cells;
};

// A paint of one colour.
Paint Solid(Argb colour);

} // namespace art
