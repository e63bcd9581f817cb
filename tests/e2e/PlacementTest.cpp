// A short game on the shipped level through the real window system: a worker
// robot selected by a click, the headquarters bought with a command button
// and placed with a click, the placement cursor on screen meanwhile, and the
// window's pixels at the end equal to the simulator's after the same events.
#include "GameOnXvfb.h"

#include "Deadline.h"

#include "art/builtin/BuiltinArt.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

using PlacementTest = GameOnXvfb;

// The first command button, which a selected worker robot fills with the
// headquarters (command 2).
constexpr int Image3Left = 184;

// The placement cursor of the headquarters as the server must show it: the
// built-in picture, transparent where it is masked.
PointerPicture HeadquartersCursor() {
    const art::PixelArt& art = art::Cursor(0);
    PointerPicture shape{art.Width, art.Height, art.HotX, art.HotY, {}};
    for (int i = 0; i < art.Width * art.Height; ++i) {
        shape.Pixels.push_back((art.Pixels[i] >> 24) == 0 ? 0u : art.Pixels[i]);
    }
    return shape;
}

std::string Describe(const PointerPicture& cursor) {
    return std::to_string(cursor.Width) + " x " + std::to_string(cursor.Height) + ", hotspot (" +
           std::to_string(cursor.HotX) + ", " + std::to_string(cursor.HotY) + ")";
}

// The pane points of the game: a click strictly inside worker robot 1
// selects it, a move beside that point shows the click handled, and the
// placement click on the robot's own top-left corner gives it a target where
// it stands, so it builds at the next construction tick and the picture stays
// still afterwards.
struct Placement {
    int RobotX = 0;
    int RobotY = 0;

    int PickX() const { return RobotX + 15; }
    int PickY() const { return RobotY + 15; }
    std::string Pick() const { return Point(PickX(), PickY()); }
    std::string Aside() const { return Point(PickX() + 1, PickY()); }
    std::string Place() const { return Point(RobotX, RobotY); }

    // The same events for the simulator, ending in a second of its time.
    std::string Script() const {
        return "start\nmove " + Pick() + "\nclick " + Pick() + "\nmove " + Aside() +
               "\nhover Image3\npress Image3\nmove " + Place() + "\nclick " + Place() +
               "\nrun 1000\n";
    }

    static std::string Point(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
};

TEST_F(PlacementTest, HeadquartersPlacedOnTheRobotsCornerLooksAsInTheSimulator) {
    const auto robot = UnitInLevel(ReadText(m_folder.Path("lev1.dat")), "arrob", 1);
    ASSERT_TRUE(robot) << "the shipped level has no worker robot in slot 1";
    const Placement at{robot->first, robot->second};
    const platform::Bitmap expected = SimWindow(at.Script());
    const auto buildings = [&](const std::string& script) {
        return RunSim(script + "dump\n").Last()["counts"]["buildings"].Int();
    };
    ASSERT_EQ(buildings(at.Script()), buildings("start\n") + 1) << "the simulator built nothing";

    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    MoveOverPane(at.PickX(), at.PickY());
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + at.Pick() + " "));
    m_x->Click();
    // The title of the next move shows that the click has been handled,
    // cursor and all: the pane's own cursor is on screen now.
    MoveOverPane(at.PickX() + 1, at.PickY());
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + at.Aside() + " "));
    const PointerPicture arrow = m_x->ShownCursor();
    const PointerPicture headquarters = HeadquartersCursor();
    ASSERT_FALSE(arrow == headquarters) << "the headquarters cursor before any purchase";
    MoveOverButton(Image3Left);
    m_x->Click();

    // Pending: over the pane the pointer shows the headquarters.
    MoveOverPane(at.RobotX, at.RobotY);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + at.Place() + " "));
    PointerPicture shown;
    EXPECT_TRUE(WaitUntil([&] { return (shown = m_x->ShownCursor()) == headquarters; }))
        << "cursor expected " << Describe(headquarters) << " as the built-in picture, got "
        << Describe(shown);

    // The placement click ends it: the pane's cursor is the arrow again.
    m_x->Click();
    EXPECT_TRUE(WaitUntil([&] { return (shown = m_x->ShownCursor()) == arrow; }))
        << "cursor expected " << Describe(arrow) << ", got " << Describe(shown);

    // Every pixel must agree: both programs draw with the same code and font,
    // and the X server leaves the pointer out of what it reads back.
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, expected));
}

} // namespace
} // namespace e2e
