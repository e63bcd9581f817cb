// The game's two windows on a real X display: the borderless main window in
// the middle of the screen over the starry backdrop, the title that follows
// the pointer over the map pane, the arrow keys, and closing either window
// through the window system.
#include "GameOnXvfb.h"

#include "Deadline.h"
#include "PictureDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace e2e {
namespace {

using WindowTest = GameOnXvfb;

// _MOTIF_WM_HINTS: flags, functions, decorations, ...; the flag says the
// decorations item counts.
constexpr long MotifDecorationsFlag = 1L << 1;

// Where a window lies in the stack, counted from the bottom.
std::ptrdiff_t StackPlace(const std::vector<TopWindow>& stack, WindowId id) {
    return std::find_if(stack.begin(), stack.end(),
                        [&](const TopWindow& window) { return window.Id == id; }) -
           stack.begin();
}

struct StarCount {
    long White = 0;
    long Yellow = 0;
    long Other = 0; // neither black, white nor yellow
};

StarCount CountStars(const platform::Bitmap& screen, const platform::Rect& leftOut) {
    StarCount count;
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            if (leftOut.Contains(x, y)) {
                continue;
            }
            const platform::Color colour = screen.Pixel(x, y);
            count.White += colour == platform::colors::White;
            count.Yellow += colour == platform::colors::Yellow;
            count.Other += colour != platform::colors::White &&
                           colour != platform::colors::Yellow && colour != platform::colors::Black;
        }
    }
    return count;
}

TEST_F(WindowTest, MainWindowIsBorderlessInTheMiddleAboveTheBackdrop) {
    // A window manager makes this atom exist; the game then states its wish
    // for no decorations in it.
    m_x->InternAtom("_MOTIF_WM_HINTS");
    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main) << "no 800 x 584 window appeared";
    EXPECT_EQ(main->Area, MainArea) << "at (" << main->Area.Left << ", " << main->Area.Top << ")";
    EXPECT_EQ(main->BorderWidth, 0);
    const std::vector<long> hints = m_x->Property(main->Id, "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u) << "the main window asks for no decorations";
    EXPECT_NE(hints[0] & MotifDecorationsFlag, 0);
    EXPECT_EQ(hints[2], 0) << "decorations";

    const auto backdrop =
        m_x->WaitForWindow([&](const TopWindow& window) { return window.Area == Screen; });
    ASSERT_TRUE(backdrop) << "no window covers the screen";
    const std::vector<TopWindow> stack = m_x->Windows();
    EXPECT_LT(StackPlace(stack, backdrop->Id), StackPlace(stack, main->Id))
        << "the main window lies above the backdrop";
}

TEST_F(WindowTest, BackdropAroundTheMainWindowIsBlackWithWhiteAndYellowStars) {
    StartGame();
    ASSERT_TRUE(WaitForMainWindow());
    // The stars come with the backdrop's one timer tick: about 500 × 41 %
    // of each colour lie outside the main window.
    StarCount stars;
    EXPECT_TRUE(WaitUntil([&] {
        stars = CountStars(m_x->Capture(Screen), MainArea);
        return stars.White >= 100 && stars.Yellow >= 100;
    })) << stars.White
        << " white and " << stars.Yellow << " yellow stars";
    EXPECT_LE(stars.White, 500);
    EXPECT_LE(stars.Yellow, 500);
    EXPECT_EQ(stars.Other, 0) << "pixels neither black, white nor yellow outside the main window";
}

struct ScrollStep {
    const char* Key;
    const char* Title; // after the key, with the pointer at pane (x, 50)
};

TEST_F(WindowTest, TitleFollowsThePointerOverThePaneAndArrowKeysScroll) {
    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    MoveOverPane(100, 50);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 100 50 "));
    ASSERT_TRUE(HasKeyboardFocus(main->Id));

    // Each key is followed by a pointer move to a new point, which writes the
    // view offset the key left into the title.
    const ScrollStep steps[] = {
        {"Left", "-10 0 101 50 "},  {"Up", "-10 -10 102 50 "}, {"Right", "0 -10 103 50 "},
        {"Right", "0 -10 104 50 "}, {"Down", "0 0 105 50 "},   {"Down", "0 0 106 50 "},
        {"Left", "-10 0 107 50 "},  {"Left", "-20 0 108 50 "}, {"Up", "-20 -10 109 50 "},
    };
    std::string script = "start\nmove 100 50\n";
    int x = 101;
    for (const ScrollStep& step : steps) {
        m_x->PressKey(step.Key);
        MoveOverPane(x, 50);
        ASSERT_TRUE(TitleBecomes(main->Id, step.Title)) << "after " << step.Key;
        script += std::string("key ") + step.Key + "\nmove " + std::to_string(x) + " 50\n";
        ++x;
    }

    // The pane shows the world from (20, 10) on, as the simulator does.
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow(script + "run 1000\n")));
}

TEST_F(WindowTest, EnergyIconShowsItsHintBelowThePointerUntilThePointerMovesOn) {
    const platform::Bitmap plain = SimWindow("start\nrun 1000\n");
    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(ShowsPicture(MainArea, plain));
    // The middle of Image4, at (10, 1) and 30 × 20 in the client area.
    const int iconX = 25;
    const int iconY = 11;
    m_x->MovePointer(MainArea.Left + iconX, MainArea.Top + iconY);

    // The hint lies over the window on screen only, close below the pointer.
    PictureDifference hint;
    EXPECT_TRUE(WaitUntil([&] {
        hint = ComparePictures(plain, m_x->Capture(MainArea));
        return hint.Count > 0;
    })) << "no hint came up";
    const platform::Rect belowPointer{iconX - 10, iconY + 1, iconX + 200, iconY + 60};
    EXPECT_EQ(platform::Union(hint.Where, belowPointer), belowPointer) << hint.Text;

    MoveOverPane(400, 200);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 400 200 "));
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nmove 400 200\nrun 1000\n")));
}

// The smallest rectangle around the pixels of the colour.
platform::Rect BoxOfColour(const platform::Bitmap& picture, platform::Color colour) {
    platform::Rect box;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            if (picture.Pixel(x, y) == colour) {
                box = platform::Union(box, platform::Rect{x, y, x + 1, y + 1});
            }
        }
    }
    return box;
}

TEST_F(WindowTest, AHintStaysWholeWhileTheMapIsRedrawnBeneathIt) {
    const auto robot = UnitInLevel(ReadText(m_folder.Path("lev1.dat")), "arrob", 1);
    ASSERT_TRUE(robot) << "the shipped level has no worker robot in slot 1";
    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    // The robot is sent to the place below the energy icon where its hint
    // will lie, so that every movement tick presents the map beneath it.
    MoveOverPane(robot->first + 15, robot->second + 15);
    m_x->Click();
    MoveOverPane(30, 12);
    m_x->Click(3);
    // The map as it was before the robot set off: however long the hint
    // takes to come up on a busy machine, the robot's way ends beneath it,
    // and so differs from this picture there.
    const platform::Rect map{MainArea.Left, MainArea.Top + PaneTop, MainArea.Right,
                             MainArea.Bottom};
    const platform::Bitmap before = m_x->Capture(map);
    const int iconX = 25;
    const int iconY = 11;
    m_x->MovePointer(MainArea.Left + iconX, MainArea.Top + iconY);

    // The hint's pale yellow face, and its black frame one pixel outside it.
    const platform::Color face = platform::Rgb(255, 255, 225);
    const platform::Rect band{MainArea.Left, MainArea.Top, MainArea.Right, MainArea.Top + 100};
    platform::Rect hint;
    ASSERT_TRUE(WaitUntil([&] {
        hint = BoxOfColour(m_x->Capture(band), face);
        return !hint.IsEmpty();
    })) << "no hint came up";
    const platform::Rect framed{hint.Left - 1, hint.Top - 1, hint.Right + 1, hint.Bottom + 1};
    const platform::Rect onScreen{MainArea.Left + framed.Left, MainArea.Top + framed.Top,
                                  MainArea.Left + framed.Right, MainArea.Top + framed.Bottom};
    const platform::Bitmap first = m_x->Capture(onScreen);
    for (int x = 0; x < first.Width(); ++x) {
        ASSERT_EQ(platform::colors::Black, first.Pixel(x, 0)) << "frame's top at " << x;
        ASSERT_EQ(platform::colors::Black, first.Pixel(x, first.Height() - 1)) << "bottom " << x;
    }
    for (int y = 0; y < first.Height(); ++y) {
        ASSERT_EQ(platform::colors::Black, first.Pixel(0, y)) << "frame's left at " << y;
        ASSERT_EQ(platform::colors::Black, first.Pixel(first.Width() - 1, y)) << "right " << y;
    }

    // Movement ticks until the robot has driven in under the hint, which
    // must stay whole at every look meanwhile. Only the map counts as moved,
    // not the stock labels above it, whose numbers may change meanwhile.
    const platform::Rect framedOnMap{framed.Left, framed.Top - PaneTop, framed.Right,
                                     framed.Bottom - PaneTop};
    PictureDifference painted;
    PictureDifference moved;
    const bool passed = WaitUntil([&] {
        painted = ComparePictures(first, m_x->Capture(onScreen));
        moved = ComparePictures(before, m_x->Capture(map));
        return painted.Count != 0 || !platform::Intersect(moved.Where, framedOnMap).IsEmpty();
    });
    ASSERT_EQ(0, painted.Count) << "the hint was painted over: " << painted.Text;
    EXPECT_TRUE(passed) << "the robot did not pass beneath the hint; the map changed "
                        << (moved.Count > 0 ? "only elsewhere: " + moved.Text : "nowhere");
}

TEST_F(WindowTest, ClosingTheBackdropKeepsTheGameAndClosingTheMainWindowEndsIt) {
    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    const auto backdrop =
        m_x->WaitForWindow([&](const TopWindow& window) { return window.Area == Screen; });
    ASSERT_TRUE(backdrop);

    m_x->RequestClose(backdrop->Id);
    EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(backdrop->Id); }))
        << "the backdrop is still on screen";
    // The game goes on: it still answers the pointer.
    MoveOverPane(200, 100);
    EXPECT_TRUE(TitleBecomes(main->Id, "0 0 200 100 "));
    EXPECT_TRUE(m_game->Running());

    m_x->RequestClose(main->Id);
    const std::optional<int> status = m_game->WaitForExit();
    ASSERT_TRUE(status) << "the game still runs after its main window was closed";
    EXPECT_EQ(*status, 0);
}

} // namespace
} // namespace e2e
