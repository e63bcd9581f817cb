// Scrolling and the status line, through the simulator: the view's range,
// the presentation after every key, F5, and the title on a mouse move.
#include "play/PlayFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace playtest {
namespace {

using testsupport::Json;
using testsupport::UnitInSlot;

constexpr int PaneLeft = 3;
constexpr int PaneTop = 22;

std::string Keys(const std::string& key, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) {
        script += "key " + key + "\n";
    }
    return script;
}

struct ScrollCase {
    const char* Name;
    std::string Script;
    int ViewX;
    int ViewY;
};

// How a case reads in the name of its test and in a failure.
void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << "view " << c.ViewX << "," << c.ViewY;
}

class ScrollTest : public testing::TestWithParam<ScrollCase> {};

// Steps of 10; a step that would leave -200..0 or -350..0 is undone whole.
TEST_P(ScrollTest, ArrowKeysMoveTheViewWithinItsRange) {
    const ScrollCase& c = GetParam();
    PlayFolder folder(Level(2000, 2000));
    const auto result = RunScript(folder, "start\n" + c.Script + "dump\n");
    EXPECT_EQ((std::vector<std::int64_t>{c.ViewX, c.ViewY}), result.Last()["view"].Ints());
}

INSTANTIATE_TEST_SUITE_P(
    Scrolling, ScrollTest,
    testing::Values(ScrollCase{"RightAndDownAtTheStart", "key Right\nkey Down\n", 0, 0},
                    ScrollCase{"TwentyLeft", Keys("Left", 20), -200, 0},
                    ScrollCase{"TwentyOneLeft", Keys("Left", 21), -200, 0},
                    ScrollCase{"ThirtyFiveUp", Keys("Up", 35), 0, -350},
                    ScrollCase{"ThirtySixUp", Keys("Up", 36), 0, -350},
                    ScrollCase{"BackAgain",
                               Keys("Left", 3) + Keys("Up", 2) + "key Right\nkey Down\n", -20, -10},
                    ScrollCase{"OtherKeys", "key Left\nkey 65\nkey 36\nkey 40\n", -10, 0}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.Name); });

// The pane shows the world from (-ViewX, -ViewY) on after the keys.
TEST(ScrollingTest, PaneShowsTheWorldAtTheViewOffset) {
    PlayFolder folder(Level(2000, 2000).Add("hq", 1, 230, 380).Add("st", 1, 600, 500));
    const auto result = RunScript(folder, "start\n" + Keys("Left", 21) + Keys("Up", 36) +
                                              "snap window s.bmp\nsnap world w.bmp\n");
    const auto window = folder.ReadBitmap("s.bmp");
    const auto world = folder.ReadBitmap("w.bmp");
    for (int y = 0; y < 400; y += 7) {
        for (int x = 0; x < 793; x += 5) {
            ASSERT_EQ(world.Pixel(x + 200, y + 350), window.Pixel(PaneLeft + x, PaneTop + y))
                << "pane (" << x << "," << y << ")";
        }
    }
}

// Every key presents the map, also one that changes nothing: the present
// paints over the tooltip text lying over the pane.
TEST(ScrollingTest, KeyThatChangesNothingStillPresents) {
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 100, 100));
    const auto result = RunScript(folder, "start\nclick 115 115\nhover Image6\nkey Right\n"
                                          "snap window s.bmp\nsnap world w.bmp\ndump\n");
    EXPECT_EQ("Kraftwerk(Metall:400)", result.Last()["labels"]["Label3"].Str());
    const auto window = folder.ReadBitmap("s.bmp");
    const auto world = folder.ReadBitmap("w.bmp");
    for (int y = 452; y < 466; ++y) {
        for (int x = PaneLeft; x < PaneLeft + 200; ++x) {
            ASSERT_EQ(world.Pixel(x - PaneLeft, y - PaneTop), window.Pixel(x, y))
                << "window (" << x << "," << y << ")";
        }
    }
}

// F5 rebuilds the map: the marks go, the selection stays, the view too.
TEST(ScrollingTest, F5RedrawsWithoutMarks) {
    PlayFolder folder(Level(2000, 2000).Add("lpan", 1, 100, 100));
    const auto result =
        RunScript(folder, "start\nkey Left\nclick 105 115\ndump\nkey F5\ndump\nsnap world w.bmp\n");
    ASSERT_EQ(2u, result.Dumps.size());
    EXPECT_EQ((std::vector<std::int64_t>{100, 100, 130, 130}),
              UnitInSlot(result.Dumps[0], 1)["mark"].Ints());
    const Json& redrawn = result.Dumps[1];
    EXPECT_EQ((std::vector<std::int64_t>{0, 0, 0, 0}), UnitInSlot(redrawn, 1)["mark"].Ints());
    EXPECT_EQ(1, UnitInSlot(redrawn, 1)["selected"].Int());
    EXPECT_EQ(1, redrawn["unitSelected"].Int());
    EXPECT_EQ((std::vector<std::int64_t>{-10, 0}), redrawn["view"].Ints());
    EXPECT_EQ(GroundAt(100, 115), folder.ReadBitmap("w.bmp").Pixel(100, 115));
}

struct TitleCase {
    const char* Name;
    std::string Keys;
    int X;
    int Y;
    const char* Title;
};

void PrintTo(const TitleCase& c, std::ostream* out) {
    *out << "move to " << c.X << "," << c.Y << " titles " << c.Title;
}

class TitleTest : public testing::TestWithParam<TitleCase> {};

// A mouse move writes the four numbers, each with one blank after it, and
// clears the tooltip.
TEST_P(TitleTest, MouseMoveWritesViewAndPositionIntoTheTitle) {
    const TitleCase& c = GetParam();
    PlayFolder folder(Level(2000, 2000).Add("arrob", 1, 200, 200));
    const auto result =
        RunScript(folder, "start\nclick 215 215\nhover Image3\n" + c.Keys + "move " +
                              std::to_string(c.X) + " " + std::to_string(c.Y) + "\ndump\n");
    EXPECT_EQ(c.Title, result.Last()["title"].Str());
    EXPECT_EQ("", result.Last()["labels"]["Label3"].Str());
}

INSTANTIATE_TEST_SUITE_P(
    Scrolling, TitleTest,
    testing::Values(TitleCase{"AfterTwoLeft", Keys("Left", 2), 100, 50, "-20 0 100 50 "},
                    TitleCase{"AfterOneUp", "key Up\n", 312, 80, "0 -10 312 80 "},
                    TitleCase{"AtTheStart", "", 0, 0, "0 0 0 0 "}),
    [](const testing::TestParamInfo<TitleCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace playtest
