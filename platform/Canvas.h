// Drawing onto a bitmap, optionally clipped to a rectangle and shifted by an
// origin, with the pen and brush state the game's drawing relies on.
#pragma once

#include "platform/Bitmap.h"

#include <cstdint>
#include <vector>

namespace platform {

enum class PenMode { Copy, Not };
enum class BrushStyle { Solid, Clear };
enum class DrawMode { Opaque, KeyColour };

struct Pen {
    Color Colour = colors::Black;
    PenMode Mode = PenMode::Copy;
};

struct Brush {
    Color Colour = colors::White;
    BrushStyle Style = BrushStyle::Solid;
};

// Every operation works in the canvas's own coordinates: a point (x, y) lands
// on the target at (x + origin.x, y + origin.y), and only pixels inside the
// clip rectangle (in target coordinates) and inside the target change.
class Canvas {
public:
    // A canvas on the whole bitmap, at whatever size the bitmap has when drawn on.
    explicit Canvas(Bitmap& target);
    Canvas(Bitmap& target, const Rect& clip, int originX, int originY);

    Bitmap& Target() { return *m_target; }
    // The pixels this canvas may change, in target coordinates: the clip
    // rectangle limited to the target's present size.
    Rect Clip() const;

    Pen& GetPen() { return m_pen; }
    Brush& GetBrush() { return m_brush; }

    // Draws the whole source with its top-left corner at (x, y). With
    // DrawMode::KeyColour, source pixels of the source's bottom-left colour
    // leave the target alone.
    void Draw(int x, int y, const Bitmap& source, DrawMode mode = DrawMode::Opaque);

    // Draws the source through a mask of the same size: a true mask entry
    // (row-major) leaves the target alone. Pixels past the end of a shorter
    // mask are drawn.
    void DrawMasked(int x, int y, const Bitmap& source, const std::vector<bool>& transparent);

    // The same drawing through a mask prepared once for pictures drawn often:
    // an entry of all ones draws the source pixel, zero leaves the target
    // alone. Pixels past the end of a shorter mask are drawn.
    void DrawSelected(int x, int y, const Bitmap& source, const std::vector<Color>& selection);

    // The mask of DrawSelected that draws what DrawMasked draws with `transparent`.
    static std::vector<Color> SelectionOf(const std::vector<bool>& transparent);

    // Copies sourceRect of the source onto destRect of this canvas, pixel for
    // pixel. When the rectangles differ in size, the source is stretched by
    // nearest neighbour, as the framework's copy does: destination column dx
    // (counted from destRect.Left) reads source column
    // sourceRect.Left + dx * sourceWidth / destWidth, rows alike. Destination
    // pixels whose source pixel lies outside the source stay as they are. An
    // empty rectangle (right <= left or bottom <= top) copies nothing.
    void CopyRect(const Rect& destRect, const Bitmap& source, const Rect& sourceRect);

    // Rectangle with the current pen (one pixel wide) and brush. The outline is
    // that of the half-open rectangle: columns l and r - 1 from row t to b - 1,
    // rows t and b - 1 from column l to r - 1, each pixel touched once. With
    // PenMode::Not it inverts those pixels. A solid brush fills the inside.
    // A rectangle with r <= l or b <= t changes nothing.
    void Rectangle(int l, int t, int r, int b);

    // Fills the half-open rectangle with the brush colour (ignores the style).
    void FillRect(const Rect& rect);

    void SetPixel(int x, int y, Color color);
    // The pixel's colour; black outside the clip rectangle or the target.
    Color Pixel(int x, int y) const;

private:
    // Where a picture drawn at (x, y) lands: the part of the target it
    // changes, and its top-left corner, both in target coordinates.
    struct Landing {
        Rect Area;
        std::int64_t Left = 0;
        std::int64_t Top = 0;
    };
    Landing Land(int x, int y, const Bitmap& source) const;
    // The bitmap to read a source from: the source itself, or, when it is the
    // target, a copy of it made in `copy`.
    const Bitmap& Readable(const Bitmap& source, Bitmap& copy) const;
    // The part of a rectangle in target coordinates that this canvas may change.
    Rect Clipped(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) const;
    // Fills a rectangle in target coordinates, clipped.
    void FillArea(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b, Color colour);
    // Applies the pen to every pixel of a rectangle in target coordinates, clipped.
    void PenArea(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b);
    void CopySameSize(std::int64_t destLeft, std::int64_t destTop, const Bitmap& source,
                      const Rect& sourceRect);
    void CopyStretched(std::int64_t destLeft, std::int64_t destTop, const Rect& destRect,
                       const Bitmap& source, const Rect& sourceRect);

    Bitmap* m_target;
    bool m_wholeTarget = true;
    Rect m_clip;
    int m_originX = 0;
    int m_originY = 0;
    Pen m_pen;
    Brush m_brush;
};

} // namespace platform
