// Mouse presses on the map, through the simulator: selection and its marks,
// the strict hit test, the command panel a selection fills, the placement
// click and move orders.
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace playtest {
namespace {

using testsupport::BuildingInSlot;
using testsupport::Json;
using testsupport::UnitInSlot;

using Mark = std::vector<std::int64_t>;
const Mark NoMark{0, 0, 0, 0};

// Where the map pane and the command buttons lie in the window.
constexpr int PaneLeft = 3;
constexpr int PaneTop = 22;
constexpr int ButtonTop = 480;
constexpr int ButtonSize = 49;
const char* const ButtonNames[] = {"Image3", "Image6", "Image7", "Image8", "Image9", "Image10"};
constexpr int ButtonLefts[] = {184, 240, 296, 352, 408, 464};

platform::Rect ButtonArea(int index) {
    return {ButtonLefts[index], ButtonTop, ButtonLefts[index] + ButtonSize, ButtonTop + ButtonSize};
}

std::int64_t ButtonTag(const Json& dump, int index) {
    return dump["buttons"][ButtonNames[index]]["tag"].Int();
}

// A click on bare ground ends every selection: marks erased, buttons blank,
// labels empty; a right click then gives no order.
TEST(MapClicksTest, ClickOnEmptyGroundClearsSelectionAndPanel) {
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 100, 100).Add("hq", 1, 300, 300));
    const auto result = RunScript(folder, "start\nsnap world w0.bmp\nsnap window s0.bmp\n"
                                          "click 115 115\ndump\nclick 700 400\ndump\n"
                                          "snap world w1.bmp\nsnap window s1.bmp\n"
                                          "click 201 101 right\ndump\n");
    ASSERT_EQ(3u, result.Dumps.size());
    const Json& selected = result.Dumps[0];
    EXPECT_EQ(1, selected["unitSelected"].Int());
    EXPECT_EQ((Mark{100, 100, 130, 130}), UnitInSlot(selected, 1)["mark"].Ints());
    const Json& cleared = result.Dumps[1];
    EXPECT_EQ(0, cleared["unitSelected"].Int());
    EXPECT_EQ("", cleared["labels"]["Label1"].Str());
    EXPECT_EQ("", cleared["labels"]["Label2"].Str());
    EXPECT_EQ(0, UnitInSlot(cleared, 1)["selected"].Int());
    EXPECT_EQ(NoMark, UnitInSlot(cleared, 1)["mark"].Ints());
    const auto before = folder.ReadBitmap("s0.bmp");
    const auto after = folder.ReadBitmap("s1.bmp");
    for (int i = 0; i < 6; ++i) {
        EXPECT_NE(0, ButtonTag(selected, i)) << ButtonNames[i];
        EXPECT_EQ(0, ButtonTag(cleared, i)) << ButtonNames[i];
        // A blanked button shows nothing, as before the first selection.
        EXPECT_TRUE(SameArea(before, after, ButtonArea(i))) << ButtonNames[i];
    }
    EXPECT_TRUE(
        SameArea(folder.ReadBitmap("w0.bmp"), folder.ReadBitmap("w1.bmp"), {90, 90, 140, 140}));
    EXPECT_EQ(100, UnitInSlot(result.Dumps[2], 1)["targetX"].Int());
}

struct OverlapCase {
    const char* Name;
    const char* Modifier;
    int SecondSelected;
    Mark SecondMark;
};

// How a case reads in the name of its test and in a failure.
void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << (c.SecondSelected != 0 ? "second unit selected" : "second unit not selected");
}

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

// Without Shift the lower slot wins; with Shift every unit hit is selected.
TEST_P(OverlapTest, ClickOnOverlappingUnits) {
    const OverlapCase& c = GetParam();
    PlayFolder folder(Level(2000, 2000).Add("lpan", 1, 100, 100).Add("lpan", 2, 110, 110));
    const auto result =
        RunScript(folder, std::string("start\nclick 125 125 left") + c.Modifier + "\ndump\n");
    const Json& dump = result.Last();
    EXPECT_EQ("Leichter Panzer", dump["labels"]["Label1"].Str());
    EXPECT_EQ(1, UnitInSlot(dump, 1)["selected"].Int());
    EXPECT_EQ((Mark{100, 100, 130, 130}), UnitInSlot(dump, 1)["mark"].Ints());
    EXPECT_EQ(c.SecondSelected, UnitInSlot(dump, 2)["selected"].Int());
    EXPECT_EQ(c.SecondMark, UnitInSlot(dump, 2)["mark"].Ints());
}

INSTANTIATE_TEST_SUITE_P(
    MapClicks, OverlapTest,
    testing::Values(OverlapCase{"WithoutShift", "", 0, NoMark},
                    OverlapCase{"WithShift", " shift", 1, Mark{110, 110, 140, 140}}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.Name); });

// A Shift-click forgets the first unit's mark in its record but leaves it on
// the map, so the next plain click cannot erase it; only a full redraw does.
TEST(MapClicksTest, ShiftClickLeavesAStaleMark) {
    PlayFolder folder(Level(2000, 2000).Add("lpan", 1, 100, 100).Add("lpan", 2, 300, 100));
    const auto result =
        RunScript(folder, "start\nclick 115 115\nclick 315 115 left shift\ndump\n"
                          "click 700 400\nsnap world stale.bmp\nkey F5\nsnap world redrawn.bmp\n");
    const Json& dump = result.Last();
    EXPECT_EQ(1, UnitInSlot(dump, 1)["selected"].Int());
    EXPECT_EQ(NoMark, UnitInSlot(dump, 1)["mark"].Ints());
    EXPECT_EQ(1, UnitInSlot(dump, 2)["selected"].Int());
    EXPECT_EQ((Mark{300, 100, 330, 130}), UnitInSlot(dump, 2)["mark"].Ints());
    const auto stale = folder.ReadBitmap("stale.bmp");
    EXPECT_EQ(platform::Inverted(GroundAt(100, 115)), stale.Pixel(100, 115));
    EXPECT_EQ(GroundAt(300, 115), stale.Pixel(300, 115));
    EXPECT_EQ(GroundAt(100, 115), folder.ReadBitmap("redrawn.bmp").Pixel(100, 115));
}

struct HitCase {
    int X;
    int Y;
    const char* Label;
};

void PrintTo(const HitCase& c, std::ostream* out) {
    *out << "click " << c.X << "," << c.Y << " names " << (*c.Label != 0 ? c.Label : "nothing");
}

class HitTest : public testing::TestWithParam<HitCase> {};

// All four comparisons are strict: a click on an edge coordinate misses.
TEST_P(HitTest, HitTestExcludesTheEdges) {
    const HitCase& c = GetParam();
    PlayFolder folder(Level(2000, 2000).Add("lpan", 1, 100, 100).Add("hq", 1, 300, 300));
    const auto result = RunScript(folder, "start\nclick " + std::to_string(c.X) + " " +
                                              std::to_string(c.Y) + "\ndump\n");
    EXPECT_EQ(c.Label, result.Last()["labels"]["Label1"].Str());
}

INSTANTIATE_TEST_SUITE_P(
    MapClicks, HitTest,
    testing::Values(HitCase{100, 115, ""}, HitCase{101, 115, "Leichter Panzer"},
                    HitCase{130, 115, ""}, HitCase{129, 115, "Leichter Panzer"},
                    HitCase{115, 100, ""}, HitCase{115, 101, "Leichter Panzer"},
                    HitCase{115, 130, ""}, HitCase{115, 129, "Leichter Panzer"},
                    HitCase{300, 330, ""}, HitCase{301, 330, "Hauptquartier"},
                    HitCase{360, 330, ""}, HitCase{359, 330, "Hauptquartier"},
                    HitCase{330, 300, ""}, HitCase{330, 301, "Hauptquartier"},
                    HitCase{330, 360, ""}, HitCase{330, 359, "Hauptquartier"}),
    [](const testing::TestParamInfo<HitCase>& info) {
        return "At" + std::to_string(info.param.X) + "_" + std::to_string(info.param.Y);
    });

// Only building slots 1 to 50 can be selected.
TEST(MapClicksTest, BuildingAboveSlotFiftyIgnoresClicks) {
    PlayFolder folder(Level(2000, 2000).Add("hq", 51, 300, 300));
    const auto result = RunScript(folder, "start\nclick 330 330\ndump\n");
    const Json& dump = result.Last();
    EXPECT_EQ("", dump["labels"]["Label1"].Str());
    EXPECT_EQ(0, ButtonTag(dump, 0));
    EXPECT_EQ(NoMark, BuildingInSlot(dump, 51)["mark"].Ints());
}

// One click on a worker robot standing on a tank factory: the factory names
// itself and takes the first button, the robot keeps the other five.
TEST(MapClicksTest, ClickOnRobotAndFactoryTogether) {
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 300, 300).Add("pan", 1, 290, 290));
    const auto result = RunScript(folder, "start\nclick 310 310\ndump\nsnap window s.bmp\n");
    const Json& dump = result.Last();
    EXPECT_EQ("Panzerwerk", dump["labels"]["Label1"].Str());
    EXPECT_EQ(1, dump["unitSelected"].Int());
    EXPECT_EQ(1, UnitInSlot(dump, 1)["selected"].Int());
    EXPECT_EQ((Mark{300, 300, 330, 330}), UnitInSlot(dump, 1)["mark"].Ints());
    EXPECT_EQ((Mark{290, 290, 350, 350}), BuildingInSlot(dump, 1)["mark"].Ints());
    EXPECT_EQ(20, ButtonTag(dump, 0));
    EXPECT_EQ("1", dump["buttons"]["Image3"]["hint"].Str());
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(i + 2, ButtonTag(dump, i)) << ButtonNames[i];
    }
    // The tank picture lies over the headquarters icon, which shows around it.
    const auto window = folder.ReadBitmap("s.bmp");
    EXPECT_TRUE(UnitDrawnAt(window, 1, ButtonLefts[0], ButtonTop));
    EXPECT_EQ(platform::Rgb(0, 150, 150), window.Pixel(ButtonLefts[0] + 10, ButtonTop + 40));
}

// The construction icons go onto the buttons at (1, 1), the wall's at (-5, -5).
TEST(MapClicksTest, RobotFillsTheConstructionButtons) {
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 100, 100));
    const auto result = RunScript(folder, "start\nsnap window s0.bmp\nclick 115 115\ndump\n"
                                          "snap window s1.bmp\n");
    const Json& dump = result.Last();
    EXPECT_EQ("Arbeitsroboter", dump["labels"]["Label1"].Str());
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(i + 2, ButtonTag(dump, i)) << ButtonNames[i];
    }
    const auto empty = folder.ReadBitmap("s0.bmp");
    const auto window = folder.ReadBitmap("s1.bmp");
    const int icons[] = {-1, 2, 3, 4, 5};
    EXPECT_EQ(platform::Rgb(0, 150, 150), window.Pixel(ButtonLefts[0] + 1, ButtonTop + 1));
    for (int i = 1; i < 5; ++i) {
        const int left = ButtonLefts[i];
        EXPECT_EQ(empty.Pixel(left, ButtonTop), window.Pixel(left, ButtonTop)) << ButtonNames[i];
        EXPECT_EQ(SpritePicture(icons[i]).Colour, window.Pixel(left + 1, ButtonTop + 1))
            << ButtonNames[i];
    }
    // The 30 × 30 wall icon drawn at (-5, -5) covers the button up to 24.
    const int wall = ButtonLefts[5];
    EXPECT_EQ(SpritePicture(6).Colour, window.Pixel(wall, ButtonTop));
    EXPECT_EQ(SpritePicture(6).Colour, window.Pixel(wall + 24, ButtonTop + 23));
    EXPECT_EQ(empty.Pixel(wall + 25, ButtonTop + 10), window.Pixel(wall + 25, ButtonTop + 10));
}

// A click shows a headquarters' progress only while it produces a robot.
TEST(MapClicksTest, ClickOnProducingHeadquartersShowsItsProgress) {
    PlayFolder folder(Level(2000, 2000).Add("hq", 1, 100, 100).Add("hq", 2, 300, 100));
    const auto result = RunScript(folder, "start\nclick 130 130\npress Image3\nclick 330 130\n"
                                          "timer1\ndump\nclick 130 130\ntimer1\ndump\n");
    ASSERT_EQ(2u, result.Dumps.size());
    const Json& elsewhere = result.Dumps[0];
    EXPECT_EQ("", elsewhere["labels"]["Label2"].Str());
    EXPECT_EQ(0, BuildingInSlot(elsewhere, 1)["shownOrder"].Int());
    EXPECT_EQ(0, BuildingInSlot(elsewhere, 2)["shownOrder"].Int());
    EXPECT_EQ("2", elsewhere["buttons"]["Image3"]["hint"].Str());
    const Json& back = result.Dumps[1];
    EXPECT_EQ(1, BuildingInSlot(back, 1)["shownOrder"].Int());
    EXPECT_EQ("Arbeitsroboter: 2 %", back["labels"]["Label2"].Str());
}

// The placement click hands the exact world point to the selected robot and
// does not present the map: the tooltip text over the pane stays.
TEST(MapClicksTest, PlacementClickGivesTheExactPointWithoutPresenting) {
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 100, 100));
    const auto result = RunScript(folder, "start\nkey Left\nkey Left\nkey Up\nkey Up\nkey Up\n"
                                          "click 95 85\npress Image6\ndump\nhover Image6\n"
                                          "snap window a.bmp\nclick 101 40\nsnap window b.bmp\n"
                                          "snap world w.bmp\ndump\nclick 200 200 right\ndump\n");
    ASSERT_EQ(3u, result.Dumps.size());
    EXPECT_EQ(11, result.Dumps[0]["placement"].Int());
    EXPECT_EQ(101, result.Dumps[0]["cursor"].Int());
    const Json& placed = result.Dumps[1];
    const Json& robot = UnitInSlot(placed, 1);
    EXPECT_EQ(121, robot["targetX"].Int());
    EXPECT_EQ(70, robot["targetY"].Int());
    EXPECT_EQ(11, robot["buildOrder"].Int());
    EXPECT_EQ(1, robot["selected"].Int());
    EXPECT_EQ((Mark{100, 100, 130, 130}), robot["mark"].Ints());
    EXPECT_EQ(0, placed["placement"].Int());
    EXPECT_EQ(0, placed["cursor"].Int());
    EXPECT_EQ(0, placed["unitSelected"].Int());
    EXPECT_EQ(3, ButtonTag(placed, 1));
    // The tooltip line lies over the pane's bottom-left corner.
    const platform::Rect tooltip{PaneLeft, 452, PaneLeft + 200, 466};
    const auto before = folder.ReadBitmap("a.bmp");
    const auto after = folder.ReadBitmap("b.bmp");
    EXPECT_TRUE(SameArea(before, after, tooltip));
    const auto world = folder.ReadBitmap("w.bmp");
    int textPixels = 0;
    for (int y = tooltip.Top; y < tooltip.Bottom; ++y) {
        for (int x = tooltip.Left; x < tooltip.Right; ++x) {
            textPixels += before.Pixel(x, y) != world.Pixel(x - PaneLeft + 20, y - PaneTop + 30);
        }
    }
    EXPECT_GT(textPixels, 0) << "the tooltip text is not over the pane";
    // The robot stays selected, but a right click gives no order now.
    EXPECT_EQ(121, UnitInSlot(result.Dumps[2], 1)["targetX"].Int());
}

struct OrderCase {
    const char* Keyword;
    int TargetX;
    int TargetY;
};

void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.Keyword << " targets " << c.TargetX << "," << c.TargetY;
}

class MoveOrderTest : public testing::TestWithParam<OrderCase> {};

// A right click rounds the world point down to the unit's step grid.
TEST_P(MoveOrderTest, RightClickRoundsTheTargetToTheStepGrid) {
    const OrderCase& c = GetParam();
    PlayFolder folder(Level(2000, 2000).Add(c.Keyword, 1, 200, 200));
    // View (-10, -20): world (215, 215) is pane (205, 195), world (123, 57) pane (113, 37).
    const auto result = RunScript(folder, "start\nkey Left\nkey Up\nkey Up\nclick 205 195\n"
                                          "click 113 37 right\ndump\n");
    const Json& dump = result.Last();
    const Json& unit = UnitInSlot(dump, 1);
    EXPECT_EQ(c.TargetX, unit["targetX"].Int());
    EXPECT_EQ(c.TargetY, unit["targetY"].Int());
    EXPECT_EQ(0, unit["hostileTarget"].Int());
    EXPECT_EQ(1, dump["unitSelected"].Int());
    EXPECT_EQ(1, unit["selected"].Int());
    EXPECT_EQ(NoMark, unit["mark"].Ints());
}

INSTANTIATE_TEST_SUITE_P(MapClicks, MoveOrderTest,
                         testing::Values(OrderCase{"lpan", 120, 55}, OrderCase{"lheli", 120, 56},
                                         OrderCase{"arrob", 120, 56}),
                         [](const testing::TestParamInfo<OrderCase>& info) {
                             return std::string(info.param.Keyword);
                         });

// A right click leaves a pending placement pending.
TEST(MapClicksTest, RightClickWhilePlacingMovesAndKeepsThePlacement) {
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 100, 100));
    const auto result =
        RunScript(folder, "start\nclick 115 115\npress Image10\nclick 201 101 right\ndump\n");
    const Json& dump = result.Last();
    EXPECT_EQ(200, UnitInSlot(dump, 1)["targetX"].Int());
    EXPECT_EQ(100, UnitInSlot(dump, 1)["targetY"].Int());
    EXPECT_EQ(0, UnitInSlot(dump, 1)["buildOrder"].Int());
    EXPECT_EQ(15, dump["placement"].Int());
    EXPECT_EQ(105, dump["cursor"].Int());
}

// A placement click that finds no selected worker robot in slots 1 to 100
// drops the placement and gives its price back, both labels rewritten.
TEST(MapClicksTest, PlacementWithoutRobotReturnsThePrice) {
    Level level("+2000", "+2000");
    for (int slot = 1; slot <= 100; ++slot) {
        level.Add("lpan", slot, 600, 600);
    }
    level.Add("arrob", 101, 100, 100);
    PlayFolder folder(level);
    const auto result = RunScript(folder, "start\nclick 115 115\npress Image6\ndump\n"
                                          "click 300 300\ndump\n");
    ASSERT_EQ(2u, result.Dumps.size());
    EXPECT_EQ(1, UnitInSlot(result.Dumps[0], 101)["selected"].Int());
    EXPECT_EQ(1600, result.Dumps[0]["metal"].Int());
    EXPECT_EQ("+2000", result.Dumps[0]["labels"]["Label4"].Str());
    const Json& dropped = result.Dumps[1];
    EXPECT_EQ(0, dropped["placement"].Int());
    EXPECT_EQ(0, dropped["cursor"].Int());
    EXPECT_EQ(2000, dropped["energy"].Int());
    EXPECT_EQ(2000, dropped["metal"].Int());
    EXPECT_EQ("2000", dropped["labels"]["Label4"].Str());
    EXPECT_EQ("2000", dropped["labels"]["Label5"].Str());
    EXPECT_EQ(0, UnitInSlot(dropped, 101)["buildOrder"].Int());
    EXPECT_EQ(100, UnitInSlot(dropped, 101)["targetX"].Int());
}

struct SecondOrderCase {
    const char* Name;
    const char* Between; // what runs between the two placement clicks
    int Energy;
    int Metal;
    std::vector<int> Kinds; // the buildings standing at the end, by slot
};

void PrintTo(const SecondOrderCase& c, std::ostream* out) {
    *out << c.Name;
}

class SecondOrderTest : public testing::TestWithParam<SecondOrderCase> {};

// A placement click gives the robot a new order: an order it carried and has
// not built is replaced, and its price comes back; one it has built is paid
// for. Wall 10/25, mine 200/25, from 2000/2000.
TEST_P(SecondOrderTest, ReplacedUnbuiltOrderReturnsItsPrice) {
    const SecondOrderCase& c = GetParam();
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 100, 100));
    const auto result =
        RunScript(folder, std::string("start\nclick 115 115\npress Image10\nclick 600 300\n") +
                              c.Between + "press Image9\nclick 600 300\ndump\nrun 20000\ndump\n");
    ASSERT_EQ(2u, result.Dumps.size());
    const Json& ordered = result.Dumps[0];
    EXPECT_EQ(c.Energy, ordered["energy"].Int());
    EXPECT_EQ(c.Metal, ordered["metal"].Int());
    EXPECT_EQ(std::to_string(c.Energy), ordered["labels"]["Label4"].Str());
    EXPECT_EQ(std::to_string(c.Metal), ordered["labels"]["Label5"].Str());
    EXPECT_EQ(14, UnitInSlot(ordered, 1)["buildOrder"].Int());
    const Json& built = result.Dumps[1];
    std::vector<int> kinds;
    for (int slot = 1; !BuildingInSlot(built, slot).IsNull(); ++slot) {
        kinds.push_back(static_cast<int>(BuildingInSlot(built, slot)["kind"].Int()));
    }
    EXPECT_EQ(c.Kinds, kinds);
    EXPECT_EQ(c.Energy, built["energy"].Int());
    EXPECT_EQ(c.Metal, built["metal"].Int());
}

INSTANTIATE_TEST_SUITE_P(
    MapClicks, SecondOrderTest,
    testing::Values(SecondOrderCase{"WallNotBuiltThenMine", "", 1800, 1975, {5}},
                    SecondOrderCase{"WallBuiltThenMine", "run 20000\n", 1790,
                                    1950, {6, 5}}),
    [](const testing::TestParamInfo<SecondOrderCase>& info) {
        return std::string(info.param.Name);
    });

} // namespace
} // namespace playtest
