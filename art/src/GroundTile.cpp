/*
 * Draws a patch of ground and repeats it to fill a larger tile. Each pixel first gets a grass or
 * earth colour from several layers of noise; tufts and then pebbles are stamped on top. Marks that
 * cross an edge continue on the opposite one, so the copies join without a seam. At the end the
 * bottom left pixel gets a colour that occurs nowhere else in the tile.
 */
#include "GroundTile.h"

#include "Noise.h"
#include "Palette.h"
#include "Rng.h"

#include <array>

namespace art {

namespace {

// Grass from dark to light, and bare earth from dark to light.
constexpr std::array<Argb, 5> Grass = {Rgb(34, 41, 27), Rgb(40, 48, 30), Rgb(46, 55, 33),
                                       Rgb(53, 61, 36), Rgb(61, 68, 40)};
constexpr std::array<Argb, 4> Earth = {Rgb(45, 41, 30), Rgb(51, 46, 33), Rgb(58, 52, 37),
                                       Rgb(66, 58, 41)};
// Lighter than the lightest grass in every channel, so the tips stand out.
constexpr Argb TuftLight = Rgb(72, 80, 44);
constexpr Argb PebbleDark = Rgb(44, 44, 38);
constexpr Argb PebbleMid = Rgb(72, 70, 62);
constexpr Argb PebbleLight = Rgb(96, 93, 80);

// Cuts 0 to 1 into equal steps and clamps the rest: with 5 levels 0.5 gives 2, while 1.0 would
// give 5 and becomes 4.
int Level(double v, int levels) {
    const int i = static_cast<int>(v * levels);
    return i < 0 ? 0 : (i >= levels ? levels - 1 : i);
}

// The colour of the bare ground before pebbles and grass tufts. Large
// shapes are kept faint: on a 50-pixel tile they would show as a grid.
Argb BaseColour(int x, int y) {
    static constexpr int PatchCells[] = {10, 25};
    const double patch = PeriodicFractal(x, y, GroundStep, PatchCells, 2, 11);
    const double broad = PeriodicNoise(x, y, GroundStep, 5, 23);
    const double fine = PeriodicNoise(x, y, GroundStep, 10, 29);
    const double finer = PeriodicNoise(x, y, GroundStep, 25, 31);
    const double grain = (HashPoint(x, y, 5) & 0xFF) / 255.0;
    // The weights add up to 1. The next line doubles the distance from the middle, so 0.7 becomes
    // 0.9; values pushed out of range are caught by Level.
    double detail = 0.18 * broad + 0.3 * fine + 0.27 * finer + 0.25 * grain;
    detail = (detail - 0.5) * 2.0 + 0.5;
    const bool checker = (x + y) % 2 == 0;
    // Earth where the patch noise is high, dithered along the border.
    const bool earth = patch > 0.66 || (patch > 0.62 && checker);
    if (earth) {
        return Earth[Level(detail, static_cast<int>(Earth.size()))];
    }
    return Grass[Level(detail, static_cast<int>(Grass.size()))];
}

// In C++ the remainder of a negative number is negative, hence the added step: with a step of 50,
// y = -1 lands on 49.
void Stamp(Picture& tile, int x, int y, Argb colour) {
    tile.Set(((x % GroundStep) + GroundStep) % GroundStep,
             ((y % GroundStep) + GroundStep) % GroundStep, colour);
}

// Every third pebble is big, three of the nine. The order of stamps counts: on a big one
// PebbleDark covers the shadow first set at (x + 1, y + 1).
void AddPebbles(Picture& tile, Rng& rng) {
    for (int i = 0; i < 9; ++i) {
        const int x = rng.Below(GroundStep);
        const int y = rng.Below(GroundStep);
        const bool big = i % 3 == 0;
        Stamp(tile, x + 1, y + 1, Grass[0]);
        Stamp(tile, x, y, PebbleLight);
        if (big) {
            Stamp(tile, x + 1, y, PebbleMid);
            Stamp(tile, x, y + 1, PebbleMid);
            Stamp(tile, x + 1, y + 1, PebbleDark);
            Stamp(tile, x + 2, y + 1, Grass[0]);
            Stamp(tile, x + 1, y + 2, Grass[0]);
        } else {
            Stamp(tile, x + 1, y, PebbleDark);
        }
    }
}

void AddTufts(Picture& tile, Rng& rng) {
    for (int i = 0; i < 14; ++i) {
        const int x = rng.Below(GroundStep);
        const int y = rng.Below(GroundStep);
        Stamp(tile, x, y, TuftLight);
        Stamp(tile, x, y + 1, Grass[3]);
        Stamp(tile, x + 1, y + 1, Grass[0]);
        if (i % 2 == 0) {
            // The second blade starts one pixel higher and can reach y = -1, which Stamp wraps.
            Stamp(tile, x + 2, y - 1, TuftLight);
            Stamp(tile, x + 2, y, Grass[3]);
        }
    }
}

// Finds a colour near `near` that the tile does not use yet.
Argb UnusedColour(const Picture& tile, Argb near) {
    Argb candidate = near;
    for (int step = 1;; ++step) {
        bool used = false;
        for (const Argb c : tile.Pixels()) {
            used = used || c == candidate;
        }
        if (!used) {
            return candidate;
        }
        // Counts up from the blue of `near`, not of the last candidate, so the steps are +1, +2,
        // +3.
        candidate = Rgb(RedOf(near), GreenOf(near), BlueOf(near) + step);
    }
}

} // namespace

Picture DrawGroundTile() {
    Picture tile(GroundStep, GroundStep);
    for (int y = 0; y < GroundStep; ++y) {
        for (int x = 0; x < GroundStep; ++x) {
            tile.Set(x, y, BaseColour(x, y));
        }
    }
    // The fixed seed gives the same tile on each run. Both calls draw from one generator, so
    // swapping them or adding a draw moves the marks that follow.
    Rng rng(2024);
    AddTufts(tile, rng);
    AddPebbles(tile, rng);

    Picture wide(GroundTileSize, GroundTileSize);
    for (int y = 0; y < GroundTileSize; ++y) {
        for (int x = 0; x < GroundTileSize; ++x) {
            wide.Set(x, y, tile.At(x % GroundStep, y % GroundStep));
        }
    }
    // Cleared first, so that the corner's old colour does not count as used.
    wide.Set(0, GroundTileSize - 1, Clear);
    wide.Set(0, GroundTileSize - 1, UnusedColour(wide, tile.At(0, 0)));
    return wide;
}

} // namespace art
