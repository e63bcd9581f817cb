// The game at --scale 2 on a real X display: the window twice as wide and
// high in the middle of the screen, each pixel of the simulator's snapshot as
// a 2 × 2 block, the pointer mapped back to the same pane points; and the
// option's refusals.
#include "GameOnXvfb.h"

#include "Deadline.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

class ScaleTest : public GameOnXvfb {
protected:
    static constexpr int Scale = 2;
    // 800 × 584 grown twice, in the middle of a 2048 × 1536 screen.
    static constexpr platform::Rect ScaledArea{224, 184, 224 + 1600, 184 + 1168};

    ScaleTest() {
        m_screenWidth = 2048;
        m_screenHeight = 1536;
        m_gameArguments = {"--scale", std::to_string(Scale)};
    }

    std::optional<TopWindow> WaitForScaledWindow() const {
        return m_x->WaitForWindow(
            [](const TopWindow& window) { return window.Area == ScaledArea; });
    }

    // The pointer onto the pane point (x, y), on the last screen pixel of its
    // block, which must still count as that point.
    void MoveOverScaledPane(int x, int y) const {
        m_x->MovePointer(ScaledArea.Left + (PaneLeft + x) * Scale + Scale - 1,
                         ScaledArea.Top + (PaneTop + y) * Scale + Scale - 1);
    }
};

// Every pixel of the picture as a Scale × Scale block.
platform::Bitmap Grown(const platform::Bitmap& picture, int scale) {
    platform::Bitmap grown(picture.Width() * scale, picture.Height() * scale);
    for (int y = 0; y < grown.Height(); ++y) {
        for (int x = 0; x < grown.Width(); ++x) {
            grown.SetPixel(x, y, picture.Pixel(x / scale, y / scale));
        }
    }
    return grown;
}

TEST_F(ScaleTest, TheWindowShowsTheSnapshotWithEveryPixelAsABlock) {
    const platform::Bitmap expected = Grown(SimWindow("start\nrun 1000\n"), Scale);
    StartGame();
    const auto main = WaitForScaledWindow();
    ASSERT_TRUE(main) << "no 1600 x 1168 window in the middle of the screen";
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(ScaledArea, expected));
    // The backdrop still covers the whole screen.
    EXPECT_TRUE(m_x->WaitForWindow([&](const TopWindow& window) {
        return window.Area == platform::Rect{0, 0, m_screenWidth, m_screenHeight};
    }));
}

TEST_F(ScaleTest, AClickAtTheScaledPointSelectsTheSameUnit) {
    const auto robot = UnitInLevel(ReadText(m_folder.Path("lev1.dat")), "arrob", 1);
    ASSERT_TRUE(robot) << "the shipped level has no worker robot in slot 1";
    const int x = robot->first + 15;
    const int y = robot->second + 15;
    const std::string point = std::to_string(x) + " " + std::to_string(y);
    const std::string script = "start\nmove " + point + "\nclick " + point + "\nrun 1000\n";
    ASSERT_EQ(1, RunSim(script + "dump\n").Last()["unitSelected"].Int());
    const platform::Bitmap expected = Grown(SimWindow(script), Scale);

    StartGame();
    const auto main = WaitForScaledWindow();
    ASSERT_TRUE(main);
    // The title names the pane point the pointer is on, as at scale 1.
    MoveOverScaledPane(x, y);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + point + " "));
    m_x->Click();
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(ScaledArea, expected));
}

TEST_F(ScaleTest, ABadScaleIsRefusedWithStatusTwoAndHelpListsTheOption) {
    ExpectRefusals("ERZFRONT_SCALE", {
                                         {{"--scale", "0"}, nullptr, 2, "invalid scale '0'"},
                                         {{"--scale", "5"}, nullptr, 2, "invalid scale '5'"},
                                         {{"--scale", "2x"}, nullptr, 2, "invalid scale '2x'"},
                                         {{"--scale"}, nullptr, 2, "--scale needs a N"},
                                         {{}, "9", 2, "invalid scale '9' in ERZFRONT_SCALE"},
                                         {{"--help"}, nullptr, 0, "--scale N"},
                                     });
}

} // namespace
} // namespace e2e
