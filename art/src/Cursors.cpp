#include "Cursors.h"

#include "Effects.h"
#include "Headquarters.h"
#include "HeliFactory.h"
#include "Mine.h"
#include "Palette.h"
#include "PowerPlant.h"
#include "Render.h"
#include "TankFactory.h"

namespace art {

namespace {

constexpr int BuildingCursorSize = 60;
constexpr int FootprintSize = 48;

// A dashed yellow and black frame around the building's footprint, where the
// building itself leaves the cursor see-through.
void AddFootprint(Picture& cursor, int left, int top, int size) {
    auto mark = [&](int x, int y, int along) {
        if (!IsOpaque(cursor.At(x, y))) {
            cursor.Set(x, y, (along / 3) % 2 == 0 ? palette::Yellow3 : palette::Ink);
        }
    };
    for (int i = 0; i < size; ++i) {
        mark(left + i, top, i);
        mark(left + i, top + size - 1, i);
        mark(left, top + i, i);
        mark(left + size - 1, top + i, i);
    }
}

CursorPicture BuildingCursor(const SketchFunction& draw) {
    Picture building = Finish(RenderSketch(draw, FootprintSize, FootprintSize), 0);
    CursorPicture cursor{Picture(BuildingCursorSize, BuildingCursorSize), 0, 0};
    cursor.Image.Place(building, 0, 0);
    AddFootprint(cursor.Image, 0, 0, FootprintSize);
    return cursor;
}

// The headquarters, drawn smaller in a dashed frame whose corner is the
// hotspot (6, 6).
CursorPicture HeadquartersCursor() {
    constexpr int Size = 49;
    constexpr int Hot = 6;
    const double scale = (Size - Hot - 1.0) / HeadquartersSize;
    Picture building = Finish(RenderSketch(SketchHeadquarters, Size, Size, scale, Hot, Hot), 0);
    CursorPicture cursor{Picture(Size, Size), Hot, Hot};
    cursor.Image.Place(building, 0, 0);
    AddFootprint(cursor.Image, Hot, Hot, Size - Hot);
    return cursor;
}

// A black plus sign with a light edge, so that it shows on dark ground.
CursorPicture WallCursor() {
    constexpr int Size = 32;
    Picture plus(Size, Size);
    for (int y = 1; y <= 15; ++y) {
        for (int x = 7; x <= 9; ++x) {
            plus.Set(x, y, Rgb(0, 0, 0));
            plus.Set(y, x, Rgb(0, 0, 0));
        }
    }
    AddOutline(plus, palette::Concrete5);
    return CursorPicture{plus, 0, 0};
}

} // namespace

std::vector<CursorPicture> DrawCursors() {
    std::vector<CursorPicture> cursors;
    cursors.push_back(HeadquartersCursor());
    cursors.push_back(BuildingCursor(SketchPowerPlant));
    cursors.push_back(BuildingCursor(SketchTankFactory));
    cursors.push_back(BuildingCursor(SketchHeliFactory));
    cursors.push_back(BuildingCursor(SketchMine));
    cursors.push_back(WallCursor());
    return cursors;
}

} // namespace art
