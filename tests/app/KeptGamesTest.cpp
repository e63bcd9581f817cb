// The kept games in the state folder: which one is the newest, which are
// removed when a sixth begins, how a new one is named, and that nothing else
// in the folder is ever touched.
#include "app/KeptGames.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A kept game written `age` minutes before the others' reference time.
void WriteGame(const fs::path& path, int age) {
    std::ofstream(path) << "# erzfront recording\n";
    const auto base = fs::file_time_type::clock::now();
    fs::last_write_time(path, base - std::chrono::minutes(age));
}

std::vector<std::string> Names(const std::vector<fs::path>& paths) {
    std::vector<std::string> names;
    for (const fs::path& path : paths) {
        names.push_back(path.filename().string());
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

TEST(KeptGames, PruneKeepsTheFiveWrittenLastAndNothingElseGoes) {
    testsupport::SimFolder folder(false);
    const app::KeptGames games(folder.Path());
    for (int age = 0; age < 7; ++age) {
        WriteGame(folder.Path("2026-01-0" + std::to_string(age + 1) + "_10-00-00.sim"), age);
    }
    WriteGame(folder.Path("mine.txt"), 100);
    fs::create_directory(folder.Path("2020-01-01_10-00-00.sim"));

    // The oldest was just continued from: it stays for this game.
    games.Prune(folder.Path("2026-01-07_10-00-00.sim"));
    EXPECT_EQ(Names(games.List()),
              (std::vector<std::string>{"2026-01-01_10-00-00.sim", "2026-01-02_10-00-00.sim",
                                        "2026-01-03_10-00-00.sim", "2026-01-04_10-00-00.sim",
                                        "2026-01-05_10-00-00.sim", "2026-01-07_10-00-00.sim"}));
    games.Prune();
    EXPECT_EQ(games.List().size(), app::KeptGames::Kept);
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
    const fs::path first = games.NameFor(begun);
    EXPECT_EQ(first, folder.Path("2026-12-17_14-40-12.sim"));
    WriteGame(first, 0);
    EXPECT_EQ(games.NameFor(begun), folder.Path("2026-12-17_14-40-12-2.sim"));
    fs::create_directory(folder.Path("2026-12-17_14-40-12-2.sim"));
    EXPECT_EQ(games.NameFor(begun), folder.Path("2026-12-17_14-40-12-3.sim"));
}

TEST(KeptGames, AFolderThatCannotBeMadeSaysWhy) {
    testsupport::SimFolder folder(false);
    folder.Write("file", "");
    try {
        app::KeptGames(folder.Path("file") / "erzfront").MakeFolder();
        ADD_FAILURE() << "a folder under a file was made";
    } catch (const app::KeepError& error) {
        EXPECT_NE(std::string(error.what()).find((fs::path("file") / "erzfront").string()), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(app::KeptGames(fs::path()).MakeFolder(), app::KeepError);
    app::KeptGames(folder.Path("a") / "b").MakeFolder();
    EXPECT_TRUE(fs::is_directory(folder.Path("a") / "b"));
}

} // namespace
