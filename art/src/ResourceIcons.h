// The two resource icons of the main window: energy (a yellow and red burst
// on a pure blue key) and metal (a grey-green plate whose bottom-left pixel
// is the pure red key).
#pragma once

#include "Picture.h"

namespace art {

constexpr int IconWidth = 30;
constexpr int IconHeight = 20;

constexpr Argb EnergyKey = Rgb(0, 0, 255);
constexpr Argb MetalKey = Rgb(255, 0, 0);

// Fully opaque; the surround is EnergyKey and the burst never uses it.
Picture DrawEnergyIcon();

// Fully opaque; only the bottom-left pixel is MetalKey.
Picture DrawMetalIcon();

} // namespace art
