// The movement tick, through the simulator: where units come to rest, which
// of them keep being redrawn, what the world image shows on the way, and how
// the eight-bit loop counter bounds the scan.
#include "PlayFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace playtest {
namespace {

using testsupport::Json;
using testsupport::UnitInSlot;

// The mark rectangle of a unit in a dump.
std::vector<std::int64_t> MarkOf(const Json& dump, int slot) {
    return UnitInSlot(dump, slot)["mark"].Ints();
}

struct RestCase {
    const char* Name;
    const char* Keyword;
    int StartX;
    // A right click rounds the target to the unit's grid; a placement click
    // gives the exact point, as a build order does.
    bool Placement;
    int ClickX;
    int ExpectedTargetX;
    int ExpectedRestX;
    bool Arrived;
};

// How a case reads in the name of its test and in a failure.
void PrintTo(const RestCase& c, std::ostream* out) {
    *out << c.Keyword << " from " << c.StartX << (c.Placement ? " placed at " : " sent to ")
         << c.ClickX << " rests at " << c.ExpectedRestX << (c.Arrived ? ", arrived" : "");
}

class RestTest : public testing::TestWithParam<RestCase> {};

// A unit that has not arrived is redrawn in every tick: a selected one gets
// its mark back right after a full redraw has cleared it.
TEST_P(RestTest, UnitComesToRestAndIsRedrawnOnlyWhileNotArrived) {
    const RestCase& c = GetParam();
    // Y = 120 lies on every unit's grid, so only x moves.
    PlayFolder folder(Level(5000, 5000).Add(c.Keyword, 1, c.StartX, 120));
    std::string script = "start\nclick " + std::to_string(c.StartX + 15) + " 135\n";
    if (c.Placement) {
        script += "press Image6\nclick " + std::to_string(c.ClickX) + " 120\n";
    } else {
        script += "click " + std::to_string(c.ClickX) + " 121 right\n";
    }
    script += "timer1 40\ndump\ntimer1\ndump\nkey F5\ntimer1\ndump\n";
    const auto result = RunScript(folder, script);
    ASSERT_EQ(3u, result.Dumps.size());
    const Json& rested = UnitInSlot(result.Dumps[0], 1);
    EXPECT_EQ(c.ExpectedTargetX, rested["targetX"].Int());
    EXPECT_EQ(c.ExpectedRestX, rested["x"].Int());
    EXPECT_EQ(120, rested["y"].Int());
    EXPECT_EQ(c.ExpectedRestX, UnitInSlot(result.Dumps[1], 1)["x"].Int());
    const std::vector<std::int64_t> redrawnMark{c.ExpectedRestX, 120, c.ExpectedRestX + 30, 150};
    const std::vector<std::int64_t> noMark{0, 0, 0, 0};
    EXPECT_EQ(c.Arrived ? noMark : redrawnMark, MarkOf(result.Dumps[2], 1));
}

INSTANTIATE_TEST_SUITE_P(
    Movement, RestTest,
    testing::Values(
        RestCase{"TankOffGridRestsShort", "lpan", 103, false, 202, 200, 198, false},
        RestCase{"TankOnGridArrives", "lpan", 100, false, 121, 120, 120, true},
        RestCase{"RobotFrom102RestsAt198", "arrob", 102, true, 201, 201, 198, false},
        RestCase{"RobotFrom101Reaches201", "arrob", 101, true, 201, 201, 201, true},
        RestCase{"RobotFrom100RestsAt200AndArrives", "arrob", 100, true, 202, 202, 200, true},
        RestCase{"HelicopterOffGridRestsShort", "lheli", 100, false, 121, 120, 116, false},
        RestCase{"TankFromAboveStopsInTheTargetCell", "lpan", 203, false, 101, 100, 103, true}),
    [](const testing::TestParamInfo<RestCase>& info) { return std::string(info.param.Name); });

struct PresentCase {
    int StartX;
    bool Presented;
};

void PrintTo(const PresentCase& c, std::ostream* out) {
    *out << "from " << c.StartX << (c.Presented ? ", presents" : ", does not present");
}

class PresentTest : public testing::TestWithParam<PresentCase> {};

// A tick presents the map only when a unit was redrawn, which an off-grid
// unit resting short of its target is in every tick. A present paints over
// the tooltip text that lies over the pane.
TEST_P(PresentTest, TickPresentsOnlyWhenAUnitWasRedrawn) {
    const PresentCase& c = GetParam();
    PlayFolder folder(Level(5000, 5000).Add("arrob", 1, c.StartX, 120));
    const auto result = RunScript(folder, "start\nclick " + std::to_string(c.StartX + 15) +
                                              " 135\npress Image6\nclick 201 120\ntimer1 40\n"
                                              "hover Image6\ntimer1\nsnap window s.bmp\n"
                                              "snap world w.bmp\n");
    const auto window = folder.ReadBitmap("s.bmp");
    const auto world = folder.ReadBitmap("w.bmp");
    int differing = 0;
    for (int y = 452; y < 466; ++y) {
        for (int x = 3; x < 203; ++x) {
            differing += window.Pixel(x, y) != world.Pixel(x - 3, y - 22);
        }
    }
    EXPECT_EQ(c.Presented, differing == 0) << differing << " pixels show the tooltip";
}

INSTANTIATE_TEST_SUITE_P(Movement, PresentTest,
                         testing::Values(PresentCase{102, true}, PresentCase{101, false}),
                         [](const testing::TestParamInfo<PresentCase>& info) {
                             return "From" + std::to_string(info.param.StartX);
                         });

// The picture lags one step behind the stored position and stays one step
// short after arrival until a full redraw.
TEST(MovementTest, TankIsDrawnOneStepBehindAndJumpsAtTheRedraw) {
    PlayFolder folder(Level(2000, 2000).Add("lpan", 1, 100, 100));
    std::string script = "start\nclick 115 115\nclick 121 101 right\nclick 700 400\n";
    for (int tick = 1; tick <= 5; ++tick) {
        script += "timer1\nsnap world t" + std::to_string(tick) + ".bmp\ndump\n";
    }
    script += "key F5\nsnap world f5.bmp\n";
    const auto result = RunScript(folder, script);
    ASSERT_EQ(5u, result.Dumps.size());
    for (int tick = 1; tick <= 4; ++tick) {
        const auto world = folder.ReadBitmap("t" + std::to_string(tick) + ".bmp");
        const int drawnAt = 100 + 5 * (tick - 1);
        EXPECT_TRUE(UnitDrawnAt(world, 1, drawnAt, 100)) << "tick " << tick;
        EXPECT_EQ(drawnAt + 5, UnitInSlot(result.Dumps[tick - 1], 1)["x"].Int()) << "tick " << tick;
        if (tick > 1) {
            // The square the picture left shows the ground again.
            EXPECT_TRUE(GroundOnly(world, {drawnAt - 5, 100, drawnAt, 130})) << "tick " << tick;
        }
    }
    const auto fourth = folder.ReadBitmap("t4.bmp");
    const auto fifth = folder.ReadBitmap("t5.bmp");
    EXPECT_TRUE(SameArea(fourth, fifth, {0, 0, 400, 300}));
    EXPECT_TRUE(UnitDrawnAt(folder.ReadBitmap("f5.bmp"), 1, 120, 100));
}

// A moving helicopter turns its rotor, images 3, 2, 3; after arrival it keeps
// the last picture until the redraw shows image 2 at its position.
TEST(MovementTest, HelicopterAlternatesRotorImagesWhileMoving) {
    PlayFolder folder(Level(2000, 2000).Add("lheli", 1, 96, 96));
    std::string script = "start\nclick 111 111\nclick 125 97 right\nclick 700 400\n";
    for (int tick = 1; tick <= 4; ++tick) {
        script += "timer1\nsnap world t" + std::to_string(tick) + ".bmp\ndump\n";
    }
    script += "key F5\nsnap world f5.bmp\n";
    const auto result = RunScript(folder, script);
    ASSERT_EQ(4u, result.Dumps.size());
    const int frames[] = {1, 0, 1, 1};
    const int images[] = {3, 2, 3, 3};
    const int drawnAt[] = {96, 104, 112, 112};
    for (int tick = 1; tick <= 4; ++tick) {
        const auto world = folder.ReadBitmap("t" + std::to_string(tick) + ".bmp");
        const int i = tick - 1;
        EXPECT_EQ(frames[i], UnitInSlot(result.Dumps[i], 1)["frame"].Int()) << "tick " << tick;
        EXPECT_TRUE(UnitDrawnAt(world, images[i], drawnAt[i], 96)) << "tick " << tick;
        EXPECT_FALSE(UnitDrawnAt(world, 5 - images[i], drawnAt[i], 96)) << "tick " << tick;
    }
    const auto redrawn = folder.ReadBitmap("f5.bmp");
    EXPECT_TRUE(UnitDrawnAt(redrawn, 2, 120, 96));
    EXPECT_FALSE(UnitDrawnAt(redrawn, 3, 120, 96));
}

// A selected unit carries its mark along: drawn around the square where the
// picture goes, with the position before the step, and gone with the next restore.
TEST(MovementTest, SelectedUnitMarkFollowsThePicture) {
    PlayFolder folder(Level(2000, 2000).Add("lpan", 1, 100, 100));
    const auto result = RunScript(folder, "start\nclick 115 115\nclick 121 101 right\n"
                                          "timer1\ndump\ntimer1\ndump\nsnap world w.bmp\n");
    ASSERT_EQ(2u, result.Dumps.size());
    EXPECT_EQ((std::vector<std::int64_t>{100, 100, 130, 130}), MarkOf(result.Dumps[0], 1));
    EXPECT_EQ((std::vector<std::int64_t>{105, 100, 135, 130}), MarkOf(result.Dumps[1], 1));
    const auto world = folder.ReadBitmap("w.bmp");
    // The first mark's left side is gone, the second's is drawn inverted.
    EXPECT_TRUE(GroundOnly(world, {100, 100, 105, 130}));
    EXPECT_EQ(platform::Inverted(GroundAt(105, 115)), world.Pixel(105, 115));
    EXPECT_EQ(platform::Inverted(GroundAt(134, 115)), world.Pixel(134, 115));
}

// A unit placed over a building keeps the bare ground in its underlay: its
// first moves cut that ground into the building until the next full redraw.
TEST(MovementTest, FirstMoveCutsAHoleIntoTheBuildingUnderTheUnit) {
    PlayFolder folder(Level(2000, 2000).Add("hq", 1, 200, 200).Add("lpan", 1, 210, 210));
    const auto result = RunScript(folder, "start\nclick 225 225\nclick 301 211 right\n"
                                          "click 700 400\ntimer1 4\nsnap world hole.bmp\n"
                                          "key F5\nsnap world mended.bmp\n");
    const auto hole = folder.ReadBitmap("hole.bmp");
    const platform::Color headquarters = SpritePicture(1).Colour;
    EXPECT_TRUE(GroundOnly(hole, {210, 210, 225, 240}));
    EXPECT_EQ(headquarters, hole.Pixel(205, 205));
    EXPECT_EQ(headquarters, hole.Pixel(215, 245));
    const auto mended = folder.ReadBitmap("mended.bmp");
    EXPECT_EQ(headquarters, mended.Pixel(212, 235));
}

struct CountCase {
    int UnitCount;
    bool Moves;
};

void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.UnitCount << " units" << (c.Moves ? ", moves" : ", does not move");
}

class EightBitCountTest : public testing::TestWithParam<CountCase> {};

// The loop visits UnitCount mod 256 slots, never more than the table holds.
TEST_P(EightBitCountTest, MovementVisitsTheLowEightBitsOfTheCount) {
    const CountCase& c = GetParam();
    PlayFolder folder(
        Level(2000, 2000).Add("lpan", 1, 100, 100).Repeat("lpan", 2, 400, 400, c.UnitCount - 1));
    const auto result =
        RunScript(folder, "start\nclick 115 115\nclick 201 101 right\ntimer1\ndump\n");
    ASSERT_EQ(1u, result.Dumps.size());
    EXPECT_EQ(c.UnitCount, result.Last()["counts"]["units"].Int());
    EXPECT_EQ(c.Moves ? 105 : 100, UnitInSlot(result.Last(), 1)["x"].Int());
}

INSTANTIATE_TEST_SUITE_P(Movement, EightBitCountTest,
                         testing::Values(CountCase{2, true}, CountCase{255, true},
                                         CountCase{256, false}, CountCase{257, true}),
                         [](const testing::TestParamInfo<CountCase>& info) {
                             return "Count" + std::to_string(info.param.UnitCount);
                         });

} // namespace
} // namespace playtest
