// Every script that once crashed the game or broke its state, kept in
// tests/fixtures/hardening/crashes and replayed on the shipped data (with
// NAME.dat beside NAME.sim as the level, where there is one): each must run
// to its end without an error box, with every unit 30 pixels square.
#include "HardeningSupport.h"

#include "platform/Utf8.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace hardening {
namespace {

namespace fs = std::filesystem;
using testsupport::Json;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<fs::path> CrashScripts() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(FixturePath("crashes"))) {
        if (entry.path().extension() == ".sim") {
            scripts.push_back(entry.path());
        }
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

testsupport::SimResult Replay(const fs::path& script) {
    testsupport::SimFolder folder;
    fs::path level = script;
    level.replace_extension(".dat");
    if (fs::exists(level)) {
        folder.Write("lev1.dat", ReadText(level));
    }
    return folder.Run(ReadText(script));
}

bool Square(const Json& unit) {
    const auto wrapped = [](std::int64_t v) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v + 30));
    };
    return unit["right"].Int() == wrapped(unit["x"].Int()) &&
           unit["bottom"].Int() == wrapped(unit["y"].Int());
}

TEST(CrashFixtures, EveryScriptRunsToItsEnd) {
    const std::vector<fs::path> scripts = CrashScripts();
    ASSERT_FALSE(scripts.empty());
    for (const fs::path& script : scripts) {
        const std::string name = script.filename().string();
        const testsupport::SimResult result = Replay(script);
        EXPECT_EQ(0, result.ExitCode) << name << ": " << result.Err;
        EXPECT_TRUE(platform::IsValidUtf8(result.Out)) << name;
        ASSERT_FALSE(result.Dumps.empty()) << name;
        EXPECT_EQ(std::vector<std::string>{}, StringList(result.Last()["errors"])) << name;
        for (const Json& unit : result.Last()["units"].Items()) {
            EXPECT_TRUE(Square(unit)) << name << ": unit slot " << unit["slot"].Int();
        }
    }
}

// The view at (-10, -10) turns the pane point 2147483647 into the world point
// 2147483657, which wraps to -2147483639; the robot's grid of 4 rounds it
// toward zero.
TEST(CrashFixtures, AFarClickWrapsAroundToTheWorldPoint) {
    const testsupport::SimResult result = Replay(FixturePath("crashes/far-click.sim"));
    ASSERT_EQ(0, result.ExitCode) << result.Err;
    ASSERT_EQ(2u, result.Dumps.size());
    const Json& robot = testsupport::UnitInSlot(result.Dumps[0], 1);
    ASSERT_FALSE(robot.IsNull());
    EXPECT_EQ(1, robot["selected"].Int());
    EXPECT_EQ(-2147483636, robot["targetX"].Int());
    EXPECT_EQ(-2147483636, robot["targetY"].Int());
}

} // namespace
} // namespace hardening
