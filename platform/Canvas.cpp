/*
 * Draws pictures, filled areas and outlines into a Bitmap that the canvas only points to.
 * Coordinates given by the caller are shifted by the origin in 64-bit arithmetic, so that large
 * values cannot wrap, and then cut to the current clip by Clipped. The drawing loops walk only the
 * resulting area, which is why they index target rows without further checks. Source positions are
 * found by going back from the clipped area to the unclipped position.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The drawing by colour clears the top byte, as Bitmap::SetPixel does. KeyRow compares whole
// 32-bit values, so a stray top byte would make equal colours differ.
constexpr Color ColourBits = 0x00FFFFFF;

// The result fits an int because both limits are ints; low must not exceed high, as std::clamp
// requires.
int ClampTo(std::int64_t value, int low, int high) {
    return static_cast<int>(std::clamp<std::int64_t>(value, low, high));
}

// Copies n pixels; the ranges may overlap when a bitmap is drawn onto itself.
void MovePixels(Color* dest, const Color* source, int n) {
    std::memmove(dest, source, static_cast<std::size_t>(n) * sizeof(Color));
}

// The row kernels of the transparent drawings. Their rows never overlap (a
// bitmap drawn onto itself is read from a copy), which lets the compiler
// vectorise them without a check per row; each is also built for AVX2, which
// the loader picks where the processor has it. The pick needs the ELF loader's
// indirect functions, which Windows executables lack: there the plain kernels serve.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && defined(__ELF__) &&         \
    !defined(__SANITIZE_ADDRESS__)
#define PLATFORM_ROW_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define PLATFORM_ROW_KERNEL
#endif

// A pixel equal to the key is replaced by the target's own value instead of being skipped, so each
// step does the same store and the loop can be vectorised.
PLATFORM_ROW_KERNEL
void KeyRow(Color* __restrict out, const Color* __restrict in, int n, Color key) {
    for (int i = 0; i < n; ++i) {
        out[i] = in[i] != key ? in[i] : out[i];
    }
}

// A select word of all ones takes the source pixel and a word of 0 keeps the target's; the words
// work bit by bit, so any other value would mix the two colours.
PLATFORM_ROW_KERNEL
void SelectRow(Color* __restrict out, const Color* __restrict in, const Color* __restrict select,
               int n) {
    for (int i = 0; i < n; ++i) {
        out[i] = (in[i] & select[i]) | (out[i] & ~select[i]);
    }
}

} // namespace

// Only the address of the target is kept, so the bitmap must outlive the canvas.
Canvas::Canvas(Bitmap& target) : m_target(&target), m_clip(target.Bounds()) {}

// The clip is in target pixels and is not moved by the origin; the origin shifts only the
// coordinates passed to the drawing methods.
Canvas::Canvas(Bitmap& target, const Rect& clip, int originX, int originY)
    : m_target(&target), m_wholeTarget(false), m_clip(clip), m_originX(originX),
      m_originY(originY) {}

// Worked out anew for each drawing, so that a target resized in the meantime is never drawn
// outside its present bounds, even with a fixed clip.
Rect Canvas::Clip() const {
    if (m_wholeTarget) {
        return m_target->Bounds();
    }
    return Intersect(m_clip, m_target->Bounds());
}

// Right and bottom are exclusive. With a clip from 0 to 100, columns -10 to 20 become 0 to 20,
// while 150 to 170 both clamp to 100 and leave nothing. An empty clip returns early because its
// limits may not be in the order ClampTo needs.
Rect Canvas::Clipped(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) const {
    const Rect clip = Clip();
    if (clip.IsEmpty()) {
        return Rect{};
    }
    const Rect area{ClampTo(l, clip.Left, clip.Right), ClampTo(t, clip.Top, clip.Bottom),
                    ClampTo(r, clip.Left, clip.Right), ClampTo(b, clip.Top, clip.Bottom)};
    return area.IsEmpty() ? Rect{} : area;
}

// The unclipped left and top are returned beside the area, since the callers need them to find the
// first visible source pixel: a picture placed at -5 and clipped at 0 starts with its column 5.
Canvas::Landing Canvas::Land(int x, int y, const Bitmap& source) const {
    const std::int64_t left = std::int64_t{x} + m_originX;
    const std::int64_t top = std::int64_t{y} + m_originY;
    return Landing{Clipped(left, top, left + source.Width(), top + source.Height()), left, top};
}

// The result may refer to the copy argument, so the caller must keep that bitmap alive while it
// reads. The copy is filled only when source and target are the same object.
const Bitmap& Canvas::Readable(const Bitmap& source, Bitmap& copy) const {
    // Drawing a bitmap onto itself reads from a copy, so that no source row is
    // overwritten before it has been read.
    if (&source != m_target) {
        return source;
    }
    copy = source;
    return copy;
}

void Canvas::Draw(int x, int y, const Bitmap& source, DrawMode mode) {
    const Landing at = Land(x, y, source);
    if (at.Area.IsEmpty()) {
        return;
    }
    Bitmap copy;
    const Bitmap& from = Readable(source, copy);
    const int sourceX = static_cast<int>(at.Area.Left - at.Left);
    const int width = at.Area.Width();
    // The key comes from the whole picture's bottom-left pixel, even if clipping hides that pixel.
    // The area is not empty here, so the picture has one.
    const Color key = from.BottomLeft();
    for (int row = at.Area.Top; row < at.Area.Bottom; ++row) {
        const Color* in = from.Row(static_cast<int>(row - at.Top)) + sourceX;
        Color* out = m_target->Row(row) + at.Area.Left;
        if (mode == DrawMode::Opaque) {
            MovePixels(out, in, width);
            continue;
        }
        KeyRow(out, in, width, key);
    }
}

// The word mask is rebuilt on each call; a caller that draws with one mask repeatedly can keep the
// result of SelectionOf and use DrawSelected.
void Canvas::DrawMasked(int x, int y, const Bitmap& source, const std::vector<bool>& transparent) {
    // One masked drawing: the bit mask becomes the word mask it stands for.
    DrawSelected(x, y, source, SelectionOf(transparent));
}

// The selection holds one word per source pixel, row after row at the source's width, and is
// indexed by source position, so clipping does not shift it against the picture.
void Canvas::DrawSelected(int x, int y, const Bitmap& source, const std::vector<Color>& selection) {
    const Landing at = Land(x, y, source);
    if (at.Area.IsEmpty()) {
        return;
    }
    Bitmap copy;
    const Bitmap& from = Readable(source, copy);
    const int sourceX = static_cast<int>(at.Area.Left - at.Left);
    const int width = at.Area.Width();
    for (int row = at.Area.Top; row < at.Area.Bottom; ++row) {
        const int sourceY = static_cast<int>(row - at.Top);
        const Color* in = from.Row(sourceY) + sourceX;
        Color* out = m_target->Row(row) + at.Area.Left;
        // For a source 10 wide, source row 2 and column 3 start at word 23. With 25 words and 7
        // pixels to draw, 2 go through the mask and the other 5 are copied whole.
        const std::size_t maskStart = static_cast<std::size_t>(sourceY) * from.Width() + sourceX;
        // The part of the row the mask covers, then the rest, drawn whole.
        const int masked =
            maskStart >= selection.size()
                ? 0
                : static_cast<int>(std::min<std::size_t>(width, selection.size() - maskStart));
        if (masked > 0) {
            SelectRow(out, in, selection.data() + maskStart, masked);
        }
        if (masked < width) {
            MovePixels(out + masked, in + masked, width - masked);
        }
    }
}

// The meaning flips here: true marks a transparent pixel and becomes 0, false becomes all ones.
std::vector<Color> Canvas::SelectionOf(const std::vector<bool>& transparent) {
    std::vector<Color> selection(transparent.size());
    for (std::size_t i = 0; i < transparent.size(); ++i) {
        selection[i] = transparent[i] ? 0 : ~Color{0};
    }
    return selection;
}

// The origin moves only the destination; the source rectangle is in the source's own pixels. Equal
// sizes take the plain row copy, others are scaled.
void Canvas::CopyRect(const Rect& destRect, const Bitmap& source, const Rect& sourceRect) {
    if (destRect.IsEmpty() || sourceRect.IsEmpty()) {
        return;
    }
    const std::int64_t left = std::int64_t{destRect.Left} + m_originX;
    const std::int64_t top = std::int64_t{destRect.Top} + m_originY;
    const std::int64_t destWidth = std::int64_t{destRect.Right} - destRect.Left;
    const std::int64_t destHeight = std::int64_t{destRect.Bottom} - destRect.Top;
    const std::int64_t sourceWidth = std::int64_t{sourceRect.Right} - sourceRect.Left;
    const std::int64_t sourceHeight = std::int64_t{sourceRect.Bottom} - sourceRect.Top;
    if (destWidth == sourceWidth && destHeight == sourceHeight) {
        CopySameSize(left, top, source, sourceRect);
        return;
    }
    Bitmap copy;
    // Scaling may read a row after it has been written, whichever way the rows are walked, so it
    // needs the copy; CopySameSize gets by with the order of its rows.
    CopyStretched(left, top, destRect, Readable(source, copy), sourceRect);
}

void Canvas::CopySameSize(std::int64_t destLeft, std::int64_t destTop, const Bitmap& source,
                          const Rect& sourceRect) {
    // Only the part of the source rectangle inside the source is copied.
    const std::int64_t dx = destLeft - sourceRect.Left;
    // Target position minus source position, the same for every pixel. A source rectangle starting
    // at -3 and sent to 10 has an offset of 13, so its first readable column 0 lands on 13;
    // subtracting the offset leads back to the source.
    const std::int64_t dy = destTop - sourceRect.Top;
    const Rect readable = Intersect(sourceRect, source.Bounds());
    if (readable.IsEmpty()) {
        return;
    }
    const Rect area =
        Clipped(readable.Left + dx, readable.Top + dy, readable.Right + dx, readable.Bottom + dy);
    if (area.IsEmpty()) {
        return;
    }
    // Within one bitmap, rows moving down are copied from the bottom up so
    // that every row is read before it is overwritten.
    const bool bottomUp = &source == m_target && dy > 0;
    for (int i = 0; i < area.Height(); ++i) {
        const int row = bottomUp ? area.Bottom - 1 - i : area.Top + i;
        const Color* in = source.Row(static_cast<int>(row - dy)) + (area.Left - dx);
        // With a vertical offset of 0 the two ranges can overlap inside one row, which MovePixels
        // allows.
        MovePixels(m_target->Row(row) + area.Left, in, area.Width());
    }
}

// Scales by picking one source pixel for each target pixel, without blending. Both destination
// sides must be positive, as they are divided by; CopyRect has turned empty rectangles away.
void Canvas::CopyStretched(std::int64_t destLeft, std::int64_t destTop, const Rect& destRect,
                           const Bitmap& source, const Rect& sourceRect) {
    const std::int64_t destWidth = std::int64_t{destRect.Right} - destRect.Left;
    const std::int64_t destHeight = std::int64_t{destRect.Bottom} - destRect.Top;
    const std::int64_t sourceWidth = std::int64_t{sourceRect.Right} - sourceRect.Left;
    const std::int64_t sourceHeight = std::int64_t{sourceRect.Bottom} - sourceRect.Top;
    const Rect area = Clipped(destLeft, destTop, destLeft + destWidth, destTop + destHeight);
    if (area.IsEmpty()) {
        return;
    }
    // The source column of every destination column, or -1 outside the source.
    std::vector<int> columns(static_cast<std::size_t>(area.Width()));
    for (int i = 0; i < area.Width(); ++i) {
        // Four columns stretched to eight are read as 0, 0, 1, 1, 2, 2, 3, 3; eight shrunk to four
        // as 0, 2, 4, 6. Counting from the unclipped left edge keeps the scale unchanged when part
        // of the destination is cut off.
        const std::int64_t sx =
            sourceRect.Left + (area.Left + i - destLeft) * sourceWidth / destWidth;
        columns[i] = sx >= 0 && sx < source.Width() ? static_cast<int>(sx) : -1;
    }
    for (int row = area.Top; row < area.Bottom; ++row) {
        const std::int64_t sy = sourceRect.Top + (row - destTop) * sourceHeight / destHeight;
        // Target pixels whose source lies outside the picture keep their colour, here for whole
        // rows and below for single columns.
        if (sy < 0 || sy >= source.Height()) {
            continue;
        }
        const Color* in = source.Row(static_cast<int>(sy));
        Color* out = m_target->Row(row) + area.Left;
        for (int i = 0; i < area.Width(); ++i) {
            if (columns[i] >= 0) {
                out[i] = in[columns[i]];
            }
        }
    }
}

// Right and bottom are exclusive and the outline lies inside them: 0, 0, 5, 4 puts the pen on
// columns 0 and 4 and rows 0 and 3, and the brush on columns 1 to 3 of rows 1 and 2.
void Canvas::Rectangle(int l, int t, int r, int b) {
    if (r <= l || b <= t) {
        return;
    }
    const std::int64_t left = std::int64_t{l} + m_originX;
    const std::int64_t top = std::int64_t{t} + m_originY;
    const std::int64_t right = std::int64_t{r} + m_originX;
    const std::int64_t bottom = std::int64_t{b} + m_originY;
    // The fill leaves out the outline, so that an inverting pen works on the target's earlier
    // pixels and not on the brush colour. Any style but Solid leaves the inside as it was.
    if (m_brush.Style == BrushStyle::Solid) {
        FillArea(left + 1, top + 1, right - 1, bottom - 1, m_brush.Colour);
    }
    // The top and bottom rows span the full width; the side columns only the
    // rows between them, so that no pixel is touched twice.
    PenArea(left, top, right, top + 1);
    // In a rectangle one row high the bottom row is the top row, and drawing it again would invert
    // it twice.
    if (bottom - 1 > top) {
        PenArea(left, bottom - 1, right, bottom);
    }
    if (bottom - 1 > top + 1) {
        PenArea(left, top + 1, left + 1, bottom - 1);
        // The same holds for a rectangle one column wide, whose right side is its left side.
        if (right - 1 > left) {
            PenArea(right - 1, top + 1, right, bottom - 1);
        }
    }
}

// Uses the brush colour whatever the brush style, unlike Rectangle.
void Canvas::FillRect(const Rect& rect) {
    FillArea(std::int64_t{rect.Left} + m_originX, std::int64_t{rect.Top} + m_originY,
             std::int64_t{rect.Right} + m_originX, std::int64_t{rect.Bottom} + m_originY,
             m_brush.Colour);
}

void Canvas::FillArea(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b,
                      Color colour) {
    const Rect area = Clipped(l, t, r, b);
    for (int row = area.Top; row < area.Bottom; ++row) {
        Color* out = m_target->Row(row);
        std::fill(out + area.Left, out + area.Right, colour & ColourBits);
    }
}

// In any mode but Copy the pen's colour plays no part: each pixel is replaced by the inverse of
// what the target holds.
void Canvas::PenArea(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b) {
    if (m_pen.Mode == PenMode::Copy) {
        FillArea(l, t, r, b, m_pen.Colour);
        return;
    }
    const Rect area = Clipped(l, t, r, b);
    for (int row = area.Top; row < area.Bottom; ++row) {
        Color* out = m_target->Row(row);
        for (int x = area.Left; x < area.Right; ++x) {
            out[x] = Inverted(out[x]);
        }
    }
}

// Goes through FillArea as an area of one pixel, so a point outside the clip is dropped and the
// pen and brush are not used.
void Canvas::SetPixel(int x, int y, Color color) {
    const std::int64_t tx = std::int64_t{x} + m_originX;
    const std::int64_t ty = std::int64_t{y} + m_originY;
    FillArea(tx, ty, tx + 1, ty + 1, color);
}

// A point outside the clip reads as black even where the target has a pixel.
Color Canvas::Pixel(int x, int y) const {
    const std::int64_t tx = std::int64_t{x} + m_originX;
    const std::int64_t ty = std::int64_t{y} + m_originY;
    const Rect area = Clipped(tx, ty, tx + 1, ty + 1);
    if (area.IsEmpty()) {
        return colors::Black;
    }
    return m_target->Row(area.Top)[area.Left];
}

} // namespace platform
