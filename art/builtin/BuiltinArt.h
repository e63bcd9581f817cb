// The pictures built into the game: placement cursors, the unit image lists
// and the two resource icons. BuiltinArt.cpp beside this file is written by
// the art program (art/src); do not edit it by hand.
#pragma once

#include <cstdint>

namespace art {

// A picture as 0xAARRGGBB pixels, row-major from the top-left. Alpha 0 marks
// a transparent (masked) pixel, 0xFF an opaque one; nothing in between.
struct PixelArt {
    int Width;
    int Height;
    int HotX; // hotspot, for cursors
    int HotY;
    const std::uint32_t* Pixels;
};

constexpr int CursorCount = 6;
// Cursor resources in the order HQ, EN, PAN, HUB, MELA, Mauer.
const PixelArt& Cursor(int index);
constexpr const char* CursorNames[CursorCount] = {"HQ", "EN", "PAN", "HUB", "MELA", "Mauer"};

// ImageList1: 0 worker robot, 1 light tank, 2 and 3 light helicopter (rotor
// in two positions); 30 × 30.
constexpr int UnitImageCount = 4;
const PixelArt& UnitImage(int index);

// ImageList2: the worker robot, the light tank and the helicopter in another
// colour scheme; 30 × 30.
constexpr int AltUnitImageCount = 3;
const PixelArt& AltUnitImage(int index);

// Image4 (energy: a yellow and red burst on pure blue) and Image5 (metal: a
// grey-green texture whose bottom-left pixel is pure red); 30 × 20, opaque.
const PixelArt& EnergyIcon();
const PixelArt& MetalIcon();

} // namespace art
