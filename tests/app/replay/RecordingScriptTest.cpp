// What the simulator's language gained for recordings: `early` lines held for
// the start-up's message pump, `paint` of a part of the window, a recording's
// last line cut off by a crash; and the check a replay makes before any window
// opens.
#include "app/replay/Replayer.h"
#include "app/sim/Simulator.h"
#include "support/InFolder.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

using testsupport::SimFolder;

namespace {

constexpr const char* Mark = "# erzfront recording of version 1.0, today\n";

TEST(RecordingScript, EarlyLinesAreCheckedAndMisplacedOnesRefusedWithTheirLine) {
    const struct {
        const char* Script;
        const char* Message;
    } cases[] = {
        {"early dump\nstart\n", "line 1: early takes a tick or an input, not dump"},
        {"early\nstart\n", "line 1: wrong number of arguments for early"},
        {"start\nearly timer1\n", "line 2: early must come before start"},
        // Its arguments are read when start runs it, but the message names its own line.
        {"seed 3\nearly click 5\nstart\ndump\n", "line 2: wrong number of arguments for click"},
        {"early press Image4\nearly timer1\nstart\n", "line 1: not a command button: Image4"},
        {"start\npaint 1 2 3\n", "line 2: wrong number of arguments for paint"},
        {"start\npaint 1 2 3 x\n", "line 2: not a decimal number: x"},
    };
    SimFolder folder;
    for (const auto& c : cases) {
        const auto result = folder.Run(c.Script);
        EXPECT_EQ(result.ExitCode, 2) << c.Script;
        EXPECT_TRUE(result.Dumps.empty()) << c.Script;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos)
            << c.Script << " -> " << result.Err;
    }
}

TEST(RecordingScript, EarlyBackdropTickDrawsStarsBeforeTheMainWindowCoversThem) {
    // Stars drawn while the main window is not yet shown land where it will
    // be; drawn after start, none does.
    SimFolder folder;
    const auto result = folder.Run("seed 11\nearly backdrop\nstart\nsnap backdrop early.bmp\n");
    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    const auto late = folder.Run("seed 11\nstart\nbackdrop\nsnap backdrop late.bmp\n");
    ASSERT_EQ(late.ExitCode, 0) << late.Err;
    const platform::Rect mainWindow{112, 92, 912, 676};
    const auto starsUnder = [&](const platform::Bitmap& sky) {
        int stars = 0;
        for (int y = mainWindow.Top; y < mainWindow.Bottom; ++y) {
            for (int x = mainWindow.Left; x < mainWindow.Right; ++x) {
                stars += sky.Pixel(x, y) != platform::colors::Black ? 1 : 0;
            }
        }
        return stars;
    };
    EXPECT_GT(starsUnder(folder.ReadBitmap("early.bmp")), 0);
    EXPECT_EQ(starsUnder(folder.ReadBitmap("late.bmp")), 0);
}

TEST(RecordingScript, PaintOfAnAreaRepaintsOnlyThatArea) {
    SimFolder folder;
    testsupport::InFolder in(folder.Path());
    std::ostringstream out;
    std::ostringstream err;
    app::Simulator runner(out, err);
    runner.Execute("start");
    platform::Bitmap& surface = runner.MainForm()->Surface();
    const platform::Bitmap shown = surface;
    surface.Fill(platform::colors::Black); // as the screen loses a covered window's pixels
    runner.Execute("paint 10 30 20 35");
    for (const auto& [x, y, restored] :
         {std::tuple{10, 30, true}, std::tuple{19, 34, true}, std::tuple{20, 34, false},
          std::tuple{19, 35, false}, std::tuple{9, 30, false}, std::tuple{400, 300, false}}) {
        EXPECT_EQ(surface.Pixel(x, y), restored ? shown.Pixel(x, y) : platform::colors::Black)
            << "at (" << x << ", " << y << ")";
    }
    runner.Execute("paint");
    EXPECT_EQ(surface, shown);
}

TEST(RecordingScript, RecordingCutInItsLastLineRunsUpToItsLastWholeLine) {
    SimFolder folder;
    const std::string whole = std::string(Mark) + "start\nkey Left\ndump\n";
    // "key Left" cut to "key Le" would be refused; "click 165 7" would run as
    // a different click. Cut off, neither runs.
    for (const char* cut : {"key Le", "click 165 7", "dump"}) {
        const auto result = folder.Run(whole + cut);
        EXPECT_EQ(result.ExitCode, 0) << cut << ": " << result.Err;
        EXPECT_EQ(result.Dumps.size(), 1u) << cut;
        EXPECT_NE(result.Err.find("line 5: cut off"), std::string::npos) << result.Err;
    }
    const auto complete = folder.Run(whole + "dump\n");
    EXPECT_EQ(complete.Dumps.size(), 2u);
    EXPECT_TRUE(complete.Err.empty()) << complete.Err;
    // A script that is no recording keeps its last line, line end or not.
    const auto plain = folder.Run("start\ndump");
    EXPECT_EQ(plain.Dumps.size(), 1u);
}

TEST(RecordingScript, ReplayCheckRefusesWithTheLineAndLeavesNoTraceOfAGoodScript) {
    SimFolder folder;
    testsupport::InFolder in(folder.Path());
    folder.Write("bad.sim", std::string(Mark) + "start\ntimer1\nclick 1 2 sideways\n");
    try {
        app::LoadReplay(folder.Path("bad.sim").string());
        ADD_FAILURE() << "a malformed script was accepted";
    } catch (const app::ReplayError& error) {
        EXPECT_NE(std::string(error.what()).find("bad.sim: line 4: unknown mouse button: sideways"),
                  std::string::npos)
            << error.what();
    }
    EXPECT_THROW(app::LoadReplay(folder.Path("missing.sim").string()), app::ReplayError);

    const std::string good = "start\ntimer1 100000000\nsnap window checked.bmp\n";
    folder.Write("good.sim", good);
    EXPECT_EQ(app::LoadReplay(folder.Path("good.sim").string()), good);
    EXPECT_FALSE(std::filesystem::exists(folder.Path("checked.bmp")));
}

} // namespace
