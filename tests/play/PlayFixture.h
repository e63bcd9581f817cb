// A scratch folder for the play tests: small pictures of known sizes and
// plain colours, a level built entry by entry, and pixel checks of the unit
// pictures in world snapshots.
#pragma once

#include "platform/Bitmap.h"
#include "support/Pictures.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace playtest {

// The ground tile is this colour but for its bottom-left pixel, the key
// colour, which leaves a white dot at (50 i, 50 j + 49) on the map.
constexpr platform::Color Ground = platform::Rgb(61, 141, 59);

// Ore and building pictures by sprite number: 0 the ore, 1 headquarters,
// 2 power plant, 3 tank factory, 4 helicopter factory, 5 mine, 6 wall.
const testsupport::PictureFile& SpritePicture(int sprite);

// The ground of the world as the fixture tile makes it.
platform::Color GroundAt(int x, int y);

// A level file, entry by entry.
class Level {
public:
    Level(long long energy, long long metal);
    // The stock lines exactly as written; the labels show them until a stock changes.
    Level(const std::string& energyLine, const std::string& metalLine);
    Level& Add(const std::string& keyword, int slot, int x, int y);
    // The same entry `times` times: each one counts, the slot keeps the last.
    Level& Repeat(const std::string& keyword, int slot, int x, int y, int times);
    std::string Text() const;

private:
    std::vector<std::string> m_lines;
};

// A scratch folder with the fixture pictures and the given level.
class PlayFolder : public testsupport::SimFolder {
public:
    explicit PlayFolder(const Level& level);
};

// Runs a script and fails the test unless it ran to its end.
testsupport::SimResult RunScript(const testsupport::SimFolder& folder, const std::string& script);

// Whether unit picture `image` (0 to 3) lies at (x, y) in the world: every
// opaque pixel of the picture matches.
testing::AssertionResult UnitDrawnAt(const platform::Bitmap& world, int image, int x, int y);

// Whether the rectangle shows the bare ground.
testing::AssertionResult GroundOnly(const platform::Bitmap& world, const platform::Rect& area);

using testsupport::SameArea;

} // namespace playtest
