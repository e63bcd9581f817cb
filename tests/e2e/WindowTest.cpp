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

TEST_F(WindowTest, MainWindowIsBorderlessInTheMiddleOverAStarryBackdrop) {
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

    const platform::Rect screen{0, 0, ScreenWidth, ScreenHeight};
    const auto backdrop =
        m_x->WaitForWindow([&](const TopWindow& window) { return window.Area == screen; });
    ASSERT_TRUE(backdrop) << "no window covers the screen";
    const std::vector<TopWindow> stack = m_x->Windows();
    const auto place = [&](WindowId id) {
        return std::find_if(stack.begin(), stack.end(),
                            [&](const TopWindow& w) { return w.Id == id; }) -
               stack.begin();
    };
    EXPECT_LT(place(backdrop->Id), place(main->Id)) << "the main window lies above the backdrop";

    // The stars come with the backdrop's one timer tick: about 500 × 41 %
    // of each colour lie outside the main window.
    long white = 0;
    long yellow = 0;
    long other = 0;
    const bool starry = WaitUntil([&] {
        const platform::Bitmap shown = m_x->Capture(screen);
        white = yellow = other = 0;
        for (int y = 0; y < ScreenHeight; ++y) {
            for (int x = 0; x < ScreenWidth; ++x) {
                if (MainArea.Contains(x, y)) {
                    continue;
                }
                const platform::Color colour = shown.Pixel(x, y);
                white += colour == platform::colors::White;
                yellow += colour == platform::colors::Yellow;
                other += colour != platform::colors::White && colour != platform::colors::Yellow &&
                         colour != platform::colors::Black;
            }
        }
        return white >= 100 && yellow >= 100;
    });
    EXPECT_TRUE(starry) << white << " white and " << yellow << " yellow stars";
    EXPECT_LE(white, 500);
    EXPECT_LE(yellow, 500);
    EXPECT_EQ(other, 0) << "pixels neither black, white nor yellow outside the main window";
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

TEST_F(WindowTest, ClosingTheBackdropKeepsTheGameAndClosingTheMainWindowEndsIt) {
    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    const platform::Rect screen{0, 0, ScreenWidth, ScreenHeight};
    const auto backdrop =
        m_x->WaitForWindow([&](const TopWindow& window) { return window.Area == screen; });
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
