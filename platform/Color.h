// Colours and rectangles shared by every drawing operation of the window layer.
#pragma once

#include <cstdint>

namespace platform {

// A pixel colour as 0x00RRGGBB. The top byte is always zero, so two colours
// compare equal exactly when their red, green and blue parts do.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
    return (static_cast<Color>(r & 0xFF) << 16) | (static_cast<Color>(g & 0xFF) << 8) |
           static_cast<Color>(b & 0xFF);
}
constexpr int RedOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int GreenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c) {
    return static_cast<int>(c & 0xFF);
}

// The inverse of a colour: every colour bit flipped.
constexpr Color Inverted(Color c) {
    return (~c) & 0x00FFFFFF;
}

namespace colors {
constexpr Color Black = Rgb(0, 0, 0);
constexpr Color White = Rgb(255, 255, 255);
constexpr Color Yellow = Rgb(255, 255, 0);
constexpr Color Blue = Rgb(0, 0, 255);
constexpr Color Aqua = Rgb(0, 255, 255);
constexpr Color Red = Rgb(255, 0, 0);
constexpr Color BtnFace = Rgb(240, 240, 240);
constexpr Color BtnShadow = Rgb(160, 160, 160);
constexpr Color BtnHighlight = Rgb(255, 255, 255);
constexpr Color WindowText = Rgb(0, 0, 0);
} // namespace colors

// A half-open rectangle: Left and Top belong to it, Right and Bottom do not.
struct Rect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool operator==(const Rect&) const = default;
};

// The overlap of two rectangles; empty when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{a.Left > b.Left ? a.Left : b.Left, a.Top > b.Top ? a.Top : b.Top,
           a.Right < b.Right ? a.Right : b.Right, a.Bottom < b.Bottom ? a.Bottom : b.Bottom};
    if (r.IsEmpty()) {
        return Rect{};
    }
    return r;
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline Rect Union(const Rect& a, const Rect& b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return Rect{a.Left < b.Left ? a.Left : b.Left, a.Top < b.Top ? a.Top : b.Top,
                a.Right > b.Right ? a.Right : b.Right, a.Bottom > b.Bottom ? a.Bottom : b.Bottom};
}

} // namespace platform
