/*
 * Rasterises shapes into a grid of samples finer than the pixels and averages the grid down to a
 * Picture at the end. Each shape is mapped from design units to sample units, cut into horizontal
 * spans and passed to FillRow, which asks the paint for a colour at every sample centre. Samples
 * are overwritten, not blended, so later shapes cover earlier ones. The transform is applied while
 * drawing, so a change affects later shapes and leaves finished ones alone.
 */
#include "Sketch.h"

#include <algorithm>
#include <cmath>

namespace art {

Sketch::Sketch(int width, int height, int samples)
    : m_width(width), m_height(height), m_samples(samples),
      m_cells(static_cast<std::size_t>(width) * height * samples * samples, Clear) {}

void Sketch::SetTransform(double scale, double offsetX, double offsetY) {
    m_scale = scale;
    m_offsetX = offsetX;
    m_offsetY = offsetY;
}

// Reverses the mapping used by the shapes, so paints work in design units at whatever scale is
// set. The scale must not be 0, as it is the divisor.
Point Sketch::ToDesign(double sx, double sy) const {
    const double px = sx / m_samples;
    const double py = sy / m_samples;
    return Point{(px - m_offsetX) / m_scale, (py - m_offsetY) / m_scale};
}

void Sketch::FillRow(int row, double fromX, double toX, const Paint& paint) {
    // Sample columns whose centres lie in [fromX, toX), in sample units.
    const int rowWidth = m_width * m_samples;
    // The span is half-open so that shapes sharing an edge neither overlap nor leave a gap. From
    // 2.5 to 5.5 it fills columns 2, 3 and 4; column 5, centred on 5.5, belongs to the neighbour.
    // Columns are clipped here, but the caller must keep row in range.
    const int first = std::max(0, static_cast<int>(std::ceil(fromX - 0.5)));
    const int last = std::min(rowWidth - 1, static_cast<int>(std::ceil(toX - 0.5)) - 1);
    Argb* cells = m_cells.data() + static_cast<std::size_t>(row) * rowWidth;
    for (int col = first; col <= last; ++col) {
        const Point d = ToDesign(col + 0.5, row + 0.5);
        cells[col] = paint(d.X, d.Y);
    }
}

void Sketch::Polygon(const Outline& points, const Paint& paint) {
    const std::size_t n = points.size();
    if (n < 3) {
        return;
    }
    std::vector<Point> s(n);
    double top = 1e300;
    double bottom = -1e300;
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = Point{(points[i].X * m_scale + m_offsetX) * m_samples,
                     (points[i].Y * m_scale + m_offsetY) * m_samples};
        top = std::min(top, s[i].Y);
        bottom = std::max(bottom, s[i].Y);
    }
    const int rowCount = m_height * m_samples;
    // Clipping the rows here keeps FillRow inside the grid; a shape wholly above or below it gives
    // an empty loop.
    const int firstRow = std::max(0, static_cast<int>(std::floor(top)));
    const int lastRow = std::min(rowCount - 1, static_cast<int>(std::ceil(bottom)));
    std::vector<double> crossings;
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = row + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const Point& a = s[i];
            const Point& b = s[(i + 1) % n];
            // One end counts as on the line and the other must be strictly past it. A vertex
            // exactly at y is thus not counted twice where an outline passes through it, and a
            // horizontal edge is skipped, which keeps the division below from being by zero.
            if ((a.Y <= y && b.Y > y) || (b.Y <= y && a.Y > y)) {
                crossings.push_back(a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y));
            }
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings are taken in pairs, entering and leaving, so an area enclosed twice by
        // the same outline stays unfilled.
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            FillRow(row, crossings[i], crossings[i + 1], paint);
        }
    }
}

void Sketch::Ellipse(Point centre, double radiusX, double radiusY, const Paint& paint) {
    const double cx = (centre.X * m_scale + m_offsetX) * m_samples;
    const double cy = (centre.Y * m_scale + m_offsetY) * m_samples;
    const double rx = radiusX * m_scale * m_samples;
    const double ry = radiusY * m_scale * m_samples;
    if (rx <= 0 || ry <= 0) {
        return;
    }
    const int rowCount = m_height * m_samples;
    const int firstRow = std::max(0, static_cast<int>(std::floor(cy - ry)));
    const int lastRow = std::min(rowCount - 1, static_cast<int>(std::ceil(cy + ry)));
    for (int row = firstRow; row <= lastRow; ++row) {
        const double dy = (row + 0.5 - cy) / ry;
        // From the ellipse equation: the root of q is the share of the full half-width at this
        // row, 1 at the centre and 0 at the rim. Rows beyond the rim give q <= 0.
        const double q = 1.0 - dy * dy;
        if (q <= 0) {
            continue;
        }
        const double half = rx * std::sqrt(q);
        FillRow(row, cx - half, cx + half, paint);
    }
}

void Sketch::Rect(double left, double top, double right, double bottom, const Paint& paint) {
    Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}}, paint);
}

void Sketch::Line(Point from, Point to, double width, const Paint& paint) {
    const double dx = to.X - from.X;
    const double dy = to.Y - from.Y;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length <= 0) {
        return;
    }
    // (nx, ny) is perpendicular to the line and half the width long. From (0, 0) to (10, 0) with
    // width 2 it is (0, 1), giving a rectangle from y = -1 to 1.
    const double nx = -dy / length * width / 2;
    const double ny = dx / length * width / 2;
    Polygon({{from.X + nx, from.Y + ny},
             {to.X + nx, to.Y + ny},
             {to.X - nx, to.Y - ny},
             {from.X - nx, from.Y - ny}},
            paint);
}

Picture Sketch::Resolve() const {
    Picture picture(m_width, m_height);
    const int rowWidth = m_width * m_samples;
    const int all = m_samples * m_samples;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            int count = 0;
            int r = 0;
            int g = 0;
            int b = 0;
            for (int sy = 0; sy < m_samples; ++sy) {
                const Argb* row = m_cells.data() +
                                  static_cast<std::size_t>(y * m_samples + sy) * rowWidth +
                                  x * m_samples;
                for (int sx = 0; sx < m_samples; ++sx) {
                    if (IsOpaque(row[sx])) {
                        ++count;
                        r += RedOf(row[sx]);
                        g += GreenOf(row[sx]);
                        b += BlueOf(row[sx]);
                    }
                }
            }
            // With 4 × 4 samples a pixel needs 8 opaque ones; at 7 it keeps the Clear it was
            // created with. Passing this test also means count is not 0 for the divisions.
            if (count * 2 >= all) {
                picture.Set(
                    x, y,
                    Rgb((r + count / 2) / count, (g + count / 2) / count, (b + count / 2) / count));
            }
        }
    }
    return picture;
}

Paint Solid(Argb colour) {
    return [colour](double, double) { return colour; };
}

} // namespace art
