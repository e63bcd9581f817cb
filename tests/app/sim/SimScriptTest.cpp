// The simulator's script language: what parses, what is refused with exit
// status 2 (and where it stops), and how virtual time delivers timer ticks.
#include "support/Program.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <fstream>

using testsupport::SimFolder;

namespace {

struct MalformedCase {
    const char* Script;
    int DumpsBeforeStop; // lines before the bad one have run
    const char* LineNumber;
};

TEST(SimScript, MalformedLinesStopWithStatusTwoNamingTheLine) {
    const MalformedCase cases[] = {
        {"dump\n", 0, "line 1"},
        {"start\nfrobnicate\n", 0, "line 2"},
        {"start\ndump\nclick 10\n", 1, "line 3"},
        {"start\nclick 10 20 sideways\n", 0, "line 2"},
        {"start\nclick 10 20 left shift extra\n", 0, "line 2"},
        {"start\nmove 1x 2\n", 0, "line 2"},
        {"start\npress Image4\n", 0, "line 2"},
        {"start\nhover PaintBox1\n", 0, "line 2"},
        {"start\nkey Escape\n", 0, "line 2"},
        {"start\nrun -5\n", 0, "line 2"},
        {"start\nscreen 800 600\n", 0, "line 2"},
        {"start\nstart\n", 0, "line 2"},
        {"start\nsnap map x.bmp\n", 0, "line 2"},
        {"start\ndump\n# a remark\n\n   \ndump extra\n", 1, "line 6"},
        {"start\ntimer1 2 3\n", 0, "line 2"},
    };
    SimFolder folder;
    for (const MalformedCase& c : cases) {
        const auto result = folder.Run(c.Script);
        EXPECT_EQ(result.ExitCode, 2) << c.Script;
        EXPECT_EQ(result.Dumps.size(), static_cast<std::size_t>(c.DumpsBeforeStop)) << c.Script;
        EXPECT_NE(result.Err.find(c.LineNumber), std::string::npos)
            << c.Script << " -> " << result.Err;
    }
}

TEST(SimScript, WellFormedScriptRunsToItsEndWithOneLinePerDump) {
    SimFolder folder;
    const auto result = folder.Run(
        "# remarks and blank lines are ignored\n\nseed 7\nscreen 1280 1024\nstart\n"
        "timer1\ntimer2 3\nanimate 2\nbackdrop\nrun 250\nclick 5 5 right shift\nmove -3 4\n"
        "press Image3 middle\nhover Panel1\nhover Shape1\nhover Image10\nkey Left\nkey 65\npaint\n"
        "dump\ndump\n");
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    ASSERT_EQ(result.Dumps.size(), 2u);
    EXPECT_TRUE(result.Err.empty()) << result.Err;
}

TEST(SimScript, ReadsTheScriptFromStandardInputWithoutAFileArgument) {
    SimFolder folder;
    folder.Write("in.sim", "start\ndump\n");
    testsupport::ProgramCall sim;
    sim.Arguments = {ERZFRONT_SIM};
    sim.WorkingDir = folder.Path();
    sim.Input = folder.Path("in.sim");
    sim.Output = folder.Path("out.txt");
    ASSERT_EQ(testsupport::RunProgram(sim), 0);
    std::ifstream out(folder.Path("out.txt"));
    std::string line;
    ASSERT_TRUE(std::getline(out, line));
    EXPECT_EQ(testsupport::Json::Parse(line)["title"].Str(), "Form1");
}

TEST(SimScript, MainWindowIsCentredWithEachCoordinateAtLeastZero) {
    struct Case {
        const char* Screen;
        std::vector<std::int64_t> Window;
    };
    const Case cases[] = {{"1024 768", {112, 92}},
                          {"700 500", {0, 0}},
                          {"700 900", {0, 158}},
                          {"1921 584", {560, 0}}};
    SimFolder folder;
    for (const Case& c : cases) {
        const auto result = folder.Run(std::string("screen ") + c.Screen + "\nstart\ndump\n");
        ASSERT_EQ(result.Dumps.size(), 1u) << result.Err;
        EXPECT_EQ(result.Last()["window"].Ints(), c.Window) << c.Screen;
    }
}

TEST(SimScript, RunDeliversEveryDueTickInTimeOrder) {
    // 250 ms: Timer2 (50 ms) five times, Timer1 (100 ms) twice, animate once.
    // The backdrop's one-shot timer fires at 100 ms and then stays off.
    SimFolder folder;
    folder.Write("lev1.dat", testsupport::LevelText({"0", "0", "en", "1", "100", "100"}));
    const auto result = folder.Run("start\nrun 2499\ndump\nrun 1\ndump\n");
    ASSERT_EQ(result.Dumps.size(), 2u) << result.Err;
    // A power plant counts once per 50 ms tick and pays 30 at its 50th count.
    EXPECT_EQ(result.Dumps[0]["energy"].Int(), 0);
    EXPECT_EQ(result.Dumps[1]["energy"].Int(), 30);
    EXPECT_EQ(testsupport::BuildingInSlot(result.Dumps[1], 1)["counter"].Int(), 0);
}

} // namespace
