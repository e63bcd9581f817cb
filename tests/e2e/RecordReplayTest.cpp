// Recording the real game and replaying the recording: a short game played
// through the window system with --record, the window at the end equal pixel
// for pixel to the simulator's after the recording (and its stocks to the
// labels shown), the same picture in the window when --replay plays it back
// while the player's input is ignored, a recording cut in its last line, and
// a few hundred random events recorded and replayed.
#include "GameOnXvfb.h"

#include "Deadline.h"
#include "PictureDiff.h"
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <thread>

namespace e2e {
namespace {

// The command buttons by their left edges: the first, and the second (the
// power plant for a selected worker robot).
constexpr int Image3Left = 184;
constexpr int Image6Left = 240;

platform::Bitmap Crop(const platform::Bitmap& picture, const platform::Rect& area) {
    platform::Bitmap part(area.Width(), area.Height());
    platform::Canvas(part).CopyRect(part.Bounds(), picture, area);
    return part;
}

class RecordReplayTest : public GameOnXvfb {
protected:
    void StartWith(const std::vector<std::string>& arguments) {
        m_gameArguments = arguments;
        StartGame();
    }

    std::string Recording() const { return ReadText(m_folder.Path("game.sim")); }

    // Moves onto the pane point, waits until the title shows the game saw it
    // (so the click lands there), then clicks, with Shift held if asked.
    void ClickPane(WindowId main, int x, int y, unsigned button = 1, bool shift = false) {
        MoveOverPane(x, y);
        ASSERT_TRUE(TitleBecomes(main, std::to_string(m_viewX) + " 0 " + std::to_string(x) + " " +
                                           std::to_string(y) + " "));
        if (shift) {
            m_x->HoldKey("Shift_L", true);
        }
        m_x->Click(button);
        if (shift) {
            m_x->HoldKey("Shift_L", false);
        }
    }

    int m_viewX = 0;
};

TEST_F(RecordReplayTest, ShortGameRecordedReplaysToTheWindowsPixelsInTheSimulatorAndTheWindow) {
    StartWith({"--record", "game.sim"});
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);

    // Worker robot 1 at (150, 62) buys a power plant and places it at (200, 62).
    ClickPane(main->Id, 165, 77);
    MoveOverButton(Image6Left);
    m_x->Click();
    ClickPane(main->Id, 200, 62);
    ASSERT_TRUE(HasKeyboardFocus(main->Id));
    // Wait until the plant stands: the pane around it as the simulator shows it then.
    const platform::Rect plant{PaneLeft + 180, PaneTop + 40, PaneLeft + 290, PaneTop + 140};
    const platform::Bitmap built = SimWindow("start\nclick 165 77\npress Image6\nclick 200 62\n"
                                             "run 20000\n");
    ASSERT_TRUE(ShowsPicture({MainArea.Left + plant.Left, MainArea.Top + plant.Top,
                              MainArea.Left + plant.Right, MainArea.Top + plant.Bottom},
                             Crop(built, plant)));

    // Scrolled 10 to the left; both robots, Shift-selected, sent off.
    m_x->PressKey("Left");
    m_x->PressKey("Left");
    m_x->PressKey("Right");
    m_viewX = -10;
    ClickPane(main->Id, 165 - 10, 119);
    ClickPane(main->Id, 198 + 15 - 10, 77, 1, true);
    ClickPane(main->Id, 500, 300, 3);
    // The headquarters makes a worker robot.
    ClickPane(main->Id, 92 - 10, 92);
    MoveOverButton(Image3Left);
    m_x->Click();

    const Stopped stopped =
        StopWhereTheFileShowsTheWindow([this] { return Recording(); }, Then::AfterAChange);
    const std::string& recording = stopped.File;
    ASSERT_EQ(recording.rfind("# erzfront recording of version ", 0), 0u) << recording;
    const testsupport::SimResult replay = RunSim(recording + "dump\n");
    const auto& dump = replay.Last();
    EXPECT_EQ(dump["labels"]["Label4"].Str(), std::to_string(dump["energy"].Int()));
    EXPECT_EQ(dump["labels"]["Label5"].Str(), std::to_string(dump["metal"].Int()));
    EXPECT_EQ(dump["counts"]["buildings"].Int(), 2);
    EXPECT_EQ(dump["view"][0].Int(), -10);

    // Cut in its last line, as by a crash while writing: it replays up to the
    // line before (what that means for the game, the simulator's tests show).
    const std::string whole = recording.substr(0, recording.size() - 1);
    const std::size_t lastLine = whole.rfind('\n') + 1;
    const std::string cut = whole.substr(0, lastLine + (whole.size() - lastLine) / 2);
    const testsupport::SimResult cutReplay = m_folder.Run(cut);
    EXPECT_EQ(cutReplay.ExitCode, 0) << cutReplay.Err;
    EXPECT_NE(cutReplay.Err.find("cut off before its end, not run"), std::string::npos)
        << cutReplay.Err;

    // Played back in the window, while the player's pointer and keys try to
    // interfere: the same picture at its end.
    m_folder.Write("game.sim", recording);
    StartWith({"--replay", "game.sim"});
    const auto replaying = WaitForMainWindow();
    ASSERT_TRUE(replaying);
    ASSERT_TRUE(HasKeyboardFocus(replaying->Id));
    MoveOverPane(300, 200);
    m_x->Click(3);
    m_x->PressKey("Down");
    ParkPointer();
    const platform::Bitmap expected = SimWindow(recording);
    platform::Bitmap seen;
    EXPECT_TRUE(WaitUntil([&] { return (seen = m_x->Capture(MainArea)) == expected; },
                          std::chrono::seconds(600)))
        << "the replayed window never showed the recording's end: "
        << ComparePictures(expected, seen).Text;
}

TEST_F(RecordReplayTest, RandomEventsRecordedReplayToTheSamePicture) {
    StartWith({"--record", "game.sim"});
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(HasKeyboardFocus(main->Id));
    std::mt19937 random(20240514);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* keys[] = {"Left", "Right", "Up", "Down", "F5", "a", "space"};
    for (int i = 0; i < 300; ++i) {
        m_x->MovePointer(MainArea.Left + below(MainArea.Width()),
                         MainArea.Top + below(MainArea.Height()));
        switch (below(6)) {
        case 0:
        case 1:
            m_x->Click(below(2) == 0 ? 1 : 3);
            break;
        case 2: {
            const bool shift = below(2) == 0;
            if (shift) {
                m_x->HoldKey("Shift_L", true);
            }
            m_x->Click(1);
            if (shift) {
                m_x->HoldKey("Shift_L", false);
            }
            break;
        }
        case 3:
            m_x->PressKey(keys[below(7)]);
            break;
        default:
            break; // a move only
        }
        // Spread over several ticks; the recording keeps whatever order results.
        std::this_thread::sleep_for(std::chrono::milliseconds(below(30)));
    }
    // The game notes its state at most every ten seconds of game time: the
    // first note comes once ten seconds have passed.
    EXPECT_TRUE(WaitUntil([this] { return Recording().find("\n# state ") != std::string::npos; }))
        << "the recording never noted the game's state:\n"
        << Recording();
    const Stopped stopped = StopWhereTheFileShowsTheWindow([this] { return Recording(); });
    // The game noted its state as it went; the simulator reaches the same
    // state at every note, on the same data.
    EXPECT_NE(stopped.File.find("\n# state "), std::string::npos);
    const testsupport::SimResult replay = m_folder.Run(stopped.File);
    EXPECT_EQ(replay.Err.find("differs"), std::string::npos) << replay.Err;
}

TEST_F(RecordReplayTest, RecordOverAFileThatIsNoRecordingIsRefusedBeforeAnyWindow) {
    // A slip for --replay: the level must survive it.
    const std::string level = ReadText(m_folder.Path("lev1.dat"));
    StartWith({"--record", "lev1.dat"});
    EXPECT_EQ(m_game->WaitForExit(), std::optional<int>(2));
    EXPECT_EQ(ReadText(m_folder.Path("lev1.dat")), level);
    EXPECT_NE(ReadText(m_folder.Path("game.log")).find("lev1.dat exists and is not a recording"),
              std::string::npos)
        << ReadText(m_folder.Path("game.log"));
}

} // namespace
} // namespace e2e
