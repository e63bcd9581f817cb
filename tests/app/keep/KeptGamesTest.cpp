// The kept games in the state folder: which one is the newest, which are
// removed when a sixth begins, how a new one is named, and that nothing else
// in the folder, nor a game a running program owns, is ever touched.
#include "app/keep/KeptGames.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A kept game written `age` minutes before the others' reference time.
void WriteGame(const fs::path& path, int age, const std::string& more = "") {
    std::ofstream(path) << "# erzfront recording\nstart\n" << more;
    const auto base = fs::file_time_type::clock::now();
    fs::last_write_time(path, base - std::chrono::minutes(age));
}

std::vector<std::string> Names(const std::vector<app::KeptGame>& games) {
    std::vector<std::string> names;
    for (const app::KeptGame& game : games) {
        names.push_back(game.Path.filename().string());
    }
    return names;
}

TEST(KeptGames, OnlyTheGamesOwnNamesCount) {
    const struct {
        const char* Name;
        bool Kept;
    } cases[] = {
        {"2026-12-17_14-40-12.sim", true},
        {"2026-12-17_14-40-12-2.sim", true},
        {"2026-12-17_14-40-12-17.sim", true},
        {"2026-12-17_14-40-12-.sim", false},
        {"2026-12-17_14-40-12.sim.bak", false},
        {"2026-12-17 14-40-12.sim", false},
        {"2026-12-17_14-40-1x.sim", false},
        {"game.sim", false},
        {".sim", false},
        {"2026-12-17_14-40-12-x.sim", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::KeptGames::IsKeptName(c.Name), c.Kept) << c.Name;
    }
}

TEST(KeptGames, NewestIsTheOneWrittenLastNotTheOneNamedLast) {
    testsupport::SimFolder folder(false);
    const app::KeptGames games(folder.Path());
    EXPECT_FALSE(games.Newest()) << "an empty folder keeps no game";
    // Begun first, but continued and written to a minute ago.
    WriteGame(folder.Path("2026-01-01_10-00-00.sim"), 1);
    WriteGame(folder.Path("2026-06-01_10-00-00.sim"), 30);
    WriteGame(folder.Path("2026-03-01_10-00-00.sim"), 20);
    // Newer, but not the game's: a player's own file, a folder, a link.
    WriteGame(folder.Path("notes.sim"), 0);
    fs::create_directory(folder.Path("2027-01-01_10-00-00.sim"));
#ifndef _WIN32
    // Windows without the right to make links (and Wine) has none to test.
    fs::create_symlink(folder.Path("notes.sim"), folder.Path("2027-02-01_10-00-00.sim"));
#endif
    EXPECT_EQ(Names(games.List()),
              (std::vector<std::string>{"2026-01-01_10-00-00.sim", "2026-03-01_10-00-00.sim",
                                        "2026-06-01_10-00-00.sim"}));
    ASSERT_TRUE(games.Newest());
    EXPECT_EQ(games.Newest()->filename(), "2026-01-01_10-00-00.sim");
    EXPECT_TRUE(app::KeptGames(folder.Path("missing")).List().empty());
}

TEST(KeptGames, TheNumberOrdersTheGamesWhateverTheirTimes) {
    testsupport::SimFolder folder(false);
    const app::KeptGames games(folder.Path());
    EXPECT_EQ(games.NextNumber(), 1u) << "the first number in an empty folder";
    // Written last, but by a version that numbered nothing.
    WriteGame(folder.Path("2026-01-01_10-00-00.sim"), 0);
    // Dated a day ahead, from a clock that ran ahead.
    WriteGame(folder.Path("2026-01-02_10-00-00.sim"), -24 * 60, "# kept 2\n");
    // Continued later: its number was raised.
    WriteGame(folder.Path("2025-01-01_10-00-00.sim"), 60, "# kept 1\ntimer1\n# kept 3\n");
    // The game that began last never got its windows: it has no start.
    folder.Write("2026-01-03_10-00-00.sim", "# erzfront recording\n# kept 4\n");
    EXPECT_EQ(Names(games.List()),
              (std::vector<std::string>{"2026-01-03_10-00-00.sim", "2025-01-01_10-00-00.sim",
                                        "2026-01-02_10-00-00.sim", "2026-01-01_10-00-00.sim"}));
    ASSERT_TRUE(games.Newest());
    EXPECT_EQ(games.Newest()->filename(), "2025-01-01_10-00-00.sim")
        << "the newest skips a game that never started";
    EXPECT_EQ(games.NextNumber(), 5u);
}

TEST(KeptGames, OnlyAWholeNumberLineCounts) {
    const struct {
        const char* Text;
        std::uint64_t Number;
    } cases[] = {
        {"", 0},
        {"# kept 12\n", 12},
        {"start\n# kept 7\ntimer1\n# kept 9\n", 9},
        {"# kept 9\n# kept 4\n", 9},
        {"# kept 5", 5},
        {"# kept 5\r\n", 5},
        {"x# kept 5\n", 0},
        {"# kept 5x\n", 0},
        {"# kept \n", 0},
        {"# kept -3\n", 0},
        {"# kept 99999999999999999999999\n", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::KeptGames::NumberIn(c.Text), c.Number) << c.Text;
    }
    EXPECT_EQ(app::KeptGames::NumberIn(app::KeptGames::NumberLine(42)), 42u);
}

TEST(KeptGames, PruneKeepsTheFiveWrittenLastAndNothingElseGoes) {
    testsupport::SimFolder folder(false);
    const app::KeptGames games(folder.Path());
    for (int age = 0; age < 7; ++age) {
        WriteGame(folder.Path("2026-01-0" + std::to_string(age + 1) + "_10-00-00.sim"), age);
    }
    WriteGame(folder.Path("mine.txt"), 100);
    fs::create_directory(folder.Path("2020-01-01_10-00-00.sim"));

    // The oldest was just continued from: it stays for this game.
    games.Prune({}, folder.Path("2026-01-07_10-00-00.sim"));
    EXPECT_EQ(Names(games.List()),
              (std::vector<std::string>{"2026-01-01_10-00-00.sim", "2026-01-02_10-00-00.sim",
                                        "2026-01-03_10-00-00.sim", "2026-01-04_10-00-00.sim",
                                        "2026-01-05_10-00-00.sim", "2026-01-07_10-00-00.sim"}));
    // The oldest but one is owned by a game that runs: it stays too.
    const platform::OwnedFile running =
        platform::OwnedFile::OpenExisting(folder.Path("2026-01-05_10-00-00.sim"));
    ASSERT_TRUE(running.Owns());
    games.Prune();
    EXPECT_EQ(Names(games.List()),
              (std::vector<std::string>{"2026-01-01_10-00-00.sim", "2026-01-02_10-00-00.sim",
                                        "2026-01-03_10-00-00.sim", "2026-01-04_10-00-00.sim",
                                        "2026-01-05_10-00-00.sim"}));
    EXPECT_FALSE(fs::exists(folder.Path("2026-01-07_10-00-00.sim")));
    EXPECT_TRUE(fs::exists(folder.Path("mine.txt")));
    EXPECT_TRUE(fs::is_directory(folder.Path("2020-01-01_10-00-00.sim")));
}

TEST(KeptGames, ANewGameIsNamedByItsLocalStartTimeAndNeverTakesATakenName) {
    testsupport::SimFolder folder(false);
    const app::KeptGames games(folder.Path());
    // 2026-12-17 14:40:12 in the machine's own time zone.
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 11;
    local.tm_mday = 17;
    local.tm_hour = 14;
    local.tm_min = 40;
    local.tm_sec = 12;
    local.tm_isdst = -1;
    const std::time_t begun = std::mktime(&local);
    // Two games begun in the same second, both still running, and a third
    // whose name a folder holds.
    platform::OwnedFile first = games.Create(begun);
    platform::OwnedFile second = games.Create(begun);
    fs::create_directory(folder.Path("2026-12-17_14-40-12-3.sim"));
    platform::OwnedFile third = games.Create(begun);
    ASSERT_TRUE(first.Owns() && second.Owns() && third.Owns());
    EXPECT_EQ(first.Path(), folder.Path("2026-12-17_14-40-12.sim"));
    EXPECT_EQ(second.Path(), folder.Path("2026-12-17_14-40-12-2.sim"));
    EXPECT_EQ(third.Path(), folder.Path("2026-12-17_14-40-12-4.sim"));
    // Each keeps its own lines.
    EXPECT_EQ(first.Append("first\n"), 0);
    EXPECT_EQ(second.Append("second\n"), 0);
    EXPECT_EQ(testsupport::ReadText(first.Path()), "first\n");
    EXPECT_EQ(testsupport::ReadText(second.Path()), "second\n");
}

TEST(KeptGames, AFolderThatCannotBeMadeSaysWhy) {
    testsupport::SimFolder folder(false);
    folder.Write("file", "");
    try {
        app::KeptGames(folder.Path("file") / "erzfront").MakeFolder();
        ADD_FAILURE() << "a folder under a file was made";
    } catch (const app::KeepError& error) {
        EXPECT_NE(std::string(error.what()).find((fs::path("file") / "erzfront").string()),
                  std::string::npos)
            << error.what();
    }
    EXPECT_THROW(app::KeptGames(fs::path()).MakeFolder(), app::KeepError);
    app::KeptGames(folder.Path("a") / "b").MakeFolder();
    EXPECT_TRUE(fs::is_directory(folder.Path("a") / "b"));
}

} // namespace
