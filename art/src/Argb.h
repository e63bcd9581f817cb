// Colours of the art program: 0xAARRGGBB pixels with alpha 0 or 0xFF, and the
// small colour arithmetic that the drawing code needs.
#pragma once

#include <algorithm>
#include <cstdint>

namespace art {

using Argb = std::uint32_t;

// A fully transparent pixel.
constexpr Argb Clear = 0;

constexpr Argb Rgb(int r, int g, int b) {
    return 0xFF000000u | (static_cast<Argb>(std::clamp(r, 0, 255)) << 16) |
           (static_cast<Argb>(std::clamp(g, 0, 255)) << 8) |
           static_cast<Argb>(std::clamp(b, 0, 255));
}

constexpr int RedOf(Argb c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int GreenOf(Argb c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Argb c) {
    return static_cast<int>(c & 0xFF);
}
constexpr bool IsOpaque(Argb c) {
    return (c >> 24) != 0;
}

// Blends from a (t = 0) to b (t = 256); the result is opaque.
constexpr Argb Mix(Argb a, Argb b, int t) {
    t = std::clamp(t, 0, 256);
    return Rgb((RedOf(a) * (256 - t) + RedOf(b) * t + 128) >> 8,
               (GreenOf(a) * (256 - t) + GreenOf(b) * t + 128) >> 8,
               (BlueOf(a) * (256 - t) + BlueOf(b) * t + 128) >> 8);
}

// Lightens (amount > 0) toward a warm white or darkens (amount < 0) toward a
// cool black; amount runs from -256 to 256.
constexpr Argb Shade(Argb c, int amount) {
    if (amount >= 0) {
        return Mix(c, Rgb(250, 248, 236), amount);
    }
    return Mix(c, Rgb(12, 14, 22), -amount);
}

// Brightness in 0..255 with the usual weights of the eye.
constexpr int LumaOf(Argb c) {
    return (RedOf(c) * 299 + GreenOf(c) * 587 + BlueOf(c) * 114) / 1000;
}

} // namespace art
