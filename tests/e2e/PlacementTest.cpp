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

TEST_F(PlacementTest, HeadquartersPlacedOnTheRobotsCornerLooksAsInTheSimulator) {
    const auto robot = UnitInLevel(ReadText(m_folder.Path("lev1.dat")), "arrob", 1);
    ASSERT_TRUE(robot) << "the shipped level has no worker robot in slot 1";
    const auto [robotX, robotY] = *robot;
    // A click strictly inside the robot selects it; the placement click on its
    // own top-left corner gives it a target where it stands, so it builds at
    // once and the picture stays still afterwards.
    const int pickX = robotX + 15;
    const int pickY = robotY + 15;
    const std::string pick = std::to_string(pickX) + " " + std::to_string(pickY);
    const std::string aside = std::to_string(pickX + 1) + " " + std::to_string(pickY);
    const std::string place = std::to_string(robotX) + " " + std::to_string(robotY);
    const std::string script = "start\nmove " + pick + "\nclick " + pick + "\nmove " + aside +
                               "\nhover Image3\npress Image3\nmove " + place + "\nclick " + place +
                               "\nrun 1000\n";
    const platform::Bitmap expected = SimWindow(script);
    const testsupport::SimResult before = RunSim("start\ndump\n");
    const testsupport::SimResult after = RunSim(script + "dump\n");
    ASSERT_EQ(after.Last()["counts"]["buildings"].Int(),
              before.Last()["counts"]["buildings"].Int() + 1)
        << "the simulator erected no building";

    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    MoveOverPane(pickX, pickY);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + pick + " "));
    m_x->Click();
    // The title of a later move shows that the click has been handled,
    // cursor and all: the pane's own cursor is on screen now.
    MoveOverPane(pickX + 1, pickY);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + aside + " "));
    const PointerPicture arrow = m_x->ShownCursor();
    const PointerPicture headquarters = HeadquartersCursor();
    ASSERT_FALSE(arrow == headquarters) << "the headquarters cursor before any purchase";
    MoveOverButton(Image3Left);
    m_x->Click();

    // Pending: over the pane the pointer shows the headquarters.
    MoveOverPane(robotX, robotY);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + place + " "));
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
