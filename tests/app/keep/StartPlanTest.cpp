// What a start does with the kept games: which recording it continues, which
// file it keeps the game in, and what it tells the player when something is
// wrong. Whatever goes wrong, a game runs and nothing of the player's is lost:
// a start that never gets its window changes no file, and a game that runs
// owns its file against every other start.
#include "app/keep/StartPlan.h"
#include "app/texts/Language.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* Recording = "# erzfront recording of version 1.0, a day\n"
                                  "screen 1024 768\n"
                                  "seed 5\n"
                                  "start\n"
                                  "timer1\n";

// 2026-12-17 14:40:12 UTC; the name is in local time, so tests read it back.
constexpr std::time_t Now = 1797518412;

// Every file of a folder and its content.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = testsupport::ReadText(entry.path());
    }
    return files;
}

struct Start {
    testsupport::SimFolder Folder{false};
    app::KeptGames Games{Folder.Path("state")};

    Start() { fs::create_directory(Folder.Path("state")); }

    // A kept game written `ageMinutes` before now (negative: dated ahead).
    void Keep(const std::string& name, const std::string& content, int ageMinutes) const {
        Folder.Write("state/" + name, content);
        fs::last_write_time(Folder.Path("state/" + name),
                            fs::file_time_type::clock::now() - std::chrono::minutes(ageMinutes));
    }

    static app::KeepRequest Request(const std::vector<std::string>& arguments) {
        app::KeepRequest request;
        request.Continue = !arguments.empty() && arguments[0] == "--continue";
        request.ContinueFile = arguments.size() > 1 ? arguments[1] : "";
        return request;
    }

    // A whole start that gets its window: planned, then begun at `now`.
    struct Begun {
        app::StartPlan Plan;
        app::KeptFile Kept;
    };
    Begun Open(const std::vector<std::string>& arguments, std::time_t now = Now) const {
        Begun begun;
        begun.Plan = app::PlanStart(Request(arguments), Games);
        begun.Kept = app::BeginKeeping(begun.Plan, Games, now);
        return begun;
    }

    // A game played in the kept file as the recorder would write it, then ended.
    static void Play(app::KeptFile& kept, const std::string& lines) {
        std::string text = lines;
        if (!kept.NumberLine.empty()) {
            text.insert(text.find('\n') + 1, kept.NumberLine);
        }
        ASSERT_EQ(kept.File.Append(text), 0);
        kept.File.Close();
    }
};

TEST(StartPlan, ANewGameGetsANewFileAndTheOldestBeyondFiveGo) {
    Start start;
    for (int i = 1; i <= 5; ++i) {
        start.Keep("2026-01-0" + std::to_string(i) + "_10-00-00.sim", Recording, i);
    }
    Start::Begun begun = start.Open({});
    EXPECT_TRUE(begun.Plan.Script.empty());
    EXPECT_TRUE(begun.Plan.StartupNote.empty()) << begun.Plan.StartupNote;
    EXPECT_TRUE(begun.Kept.BoxNote.Empty()) << begun.Kept.BoxNote.Source();
    EXPECT_FALSE(begun.Kept.HoldsScript);
    ASSERT_TRUE(begun.Kept.File.Owns());
    EXPECT_EQ(fs::path(begun.Kept.Path).parent_path(), start.Folder.Path("state"));
    EXPECT_EQ(testsupport::ReadText(begun.Kept.Path), "");
    EXPECT_EQ(begun.Kept.NumberLine, "# kept 1\n") << "numbered after the older games' none";
    EXPECT_EQ(start.Games.List().size(), app::KeptGames::Kept);
    EXPECT_FALSE(fs::exists(start.Folder.Path("state/2026-01-05_10-00-00.sim")));
}

TEST(StartPlan, AStartThatNeverGetsItsWindowChangesNothing) {
    Start start;
    start.Keep("2026-01-01_10-00-00.sim", std::string(Recording) + "timer2\ntim", 1);
    for (int i = 2; i <= 5; ++i) {
        start.Keep("2026-01-0" + std::to_string(i) + "_10-00-00.sim", Recording, i);
    }
    start.Folder.Write("mine.sim", Recording);
    const auto before = Contents(start.Folder.Path("state"));
    // Six starts in a row that are planned and end before their window.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {},
             {"--continue"},
             {},
             {"--continue", start.Folder.Path("mine.sim").string()},
             {},
             {"--continue"}}) {
        const app::StartPlan plan = app::PlanStart(Start::Request(arguments), start.Games);
        EXPECT_FALSE(plan.AlreadyRunning);
    }
    EXPECT_EQ(Contents(start.Folder.Path("state")), before);
}

TEST(StartPlan, ContinueGoesOnInTheNewestFileAfterItsLastWholeLine) {
    const struct {
        std::string Kept;
        std::string After; // once begun, the number line follows
    } cases[] = {
        {std::string(Recording) + "timer2\n", std::string(Recording) + "timer2\n"},
        {std::string(Recording) + "timer2\ntim", std::string(Recording) + "timer2\n"},
        {std::string(Recording) + "timer2\r", Recording},
        // A cut line longer than any block read back from the end.
        {std::string(Recording) + std::string(10000, 'x'), Recording},
    };
    for (const auto& c : cases) {
        Start start;
        start.Keep("2026-01-01_10-00-00.sim", Recording, 10);
        start.Keep("2026-01-02_10-00-00.sim", c.Kept, 1);
        const Start::Begun begun = start.Open({"--continue"});
        const std::string newest = start.Folder.Path("state/2026-01-02_10-00-00.sim").string();
        EXPECT_EQ(fs::path(begun.Plan.ScriptName), fs::path(newest));
        EXPECT_EQ(fs::path(begun.Kept.Path), fs::path(newest));
        EXPECT_TRUE(begun.Kept.File.Owns());
        EXPECT_TRUE(begun.Kept.HoldsScript);
        EXPECT_TRUE(begun.Plan.StartupNote.empty()) << begun.Plan.StartupNote;
        // The cut line is gone from the file, so the next line stands on its
        // own; played now, the game is numbered the newest.
        EXPECT_EQ(testsupport::ReadText(newest), c.After + "# kept 1\n")
            << c.Kept.substr(c.Kept.size() - 10);
        EXPECT_EQ(start.Games.List().size(), 2u) << "no new file for a game that goes on";
    }
}

TEST(StartPlan, ContinueWhileTheGameRunsSaysSoAndTouchesNothing) {
    Start start;
    start.Keep("2026-01-01_10-00-00.sim", Recording, 10);
    Start::Begun running = start.Open({"--continue"});
    ASSERT_TRUE(running.Kept.File.Owns());
    const auto before = Contents(start.Folder.Path("state"));

    const app::StartPlan second = app::PlanStart(Start::Request({"--continue"}), start.Games);
    EXPECT_TRUE(second.AlreadyRunning);
    EXPECT_TRUE(second.Script.empty());
    EXPECT_FALSE(second.Own.Owns());
    EXPECT_EQ(Contents(start.Folder.Path("state")), before);

    // The running game goes on writing its own lines alone.
    EXPECT_EQ(running.Kept.File.Append("timer2\n"), 0);
    EXPECT_EQ(testsupport::ReadText(running.Kept.Path),
              std::string(Recording) + "# kept 1\ntimer2\n");
    // A plain start beside it is a new game in a file of its own.
    const Start::Begun beside = start.Open({});
    ASSERT_TRUE(beside.Kept.File.Owns());
    EXPECT_NE(fs::path(beside.Kept.Path), fs::path(running.Kept.Path));
}

TEST(StartPlan, ContinueFileKeepsACopyAsANewGameAndLeavesTheFile) {
    Start start;
    const std::string mine = std::string(Recording) + "timer2\ncut";
    start.Folder.Write("mine.sim", mine);
    const Start::Begun begun = start.Open({"--continue", start.Folder.Path("mine.sim").string()});
    EXPECT_EQ(testsupport::ReadText(start.Folder.Path("mine.sim")), mine);
    EXPECT_TRUE(begun.Kept.HoldsScript);
    EXPECT_TRUE(begun.Kept.File.Owns());
    EXPECT_EQ(fs::path(begun.Kept.Path).parent_path(), start.Folder.Path("state"));
    EXPECT_EQ(testsupport::ReadText(begun.Kept.Path),
              std::string(Recording) + "timer2\n# kept 1\n");
}

TEST(StartPlan, WhatCannotBeContinuedIsSaidAndANewGameStarts) {
    const struct {
        const char* What;
        const char* Content; // nullptr: no kept game at all
        const char* Note;
    } cases[] = {
        {"nothing kept", nullptr, "there is no kept game to continue in"},
        {"an empty kept file", "", "there is no kept game to continue in"},
        {"a game that never started", "# erzfront recording\nseed 1\n",
         "there is no kept game to continue in"},
        {"a file of another kind", "hello\nstart\n", "is not a recording"},
        {"a line the simulator refuses", "# erzfront recording\nstart\nfly 1 2\n", "line 3"},
    };
    for (const auto& c : cases) {
        Start start;
        if (c.Content != nullptr) {
            start.Keep("2026-01-01_10-00-00.sim", c.Content, 5);
        }
        const Start::Begun begun = start.Open({"--continue"});
        EXPECT_TRUE(begun.Plan.Script.empty()) << c.What;
        EXPECT_NE(begun.Plan.StartupNote.find(c.Note), std::string::npos)
            << c.What << ": " << begun.Plan.StartupNote;
        // The game that starts is kept, in a file of its own.
        EXPECT_FALSE(begun.Kept.HoldsScript) << c.What;
        EXPECT_TRUE(begun.Kept.File.Owns()) << c.What;
        EXPECT_NE(fs::path(begun.Kept.Path).filename(), "2026-01-01_10-00-00.sim") << c.What;
        if (c.Content != nullptr) {
            EXPECT_EQ(testsupport::ReadText(start.Folder.Path("state/2026-01-01_10-00-00.sim")),
                      c.Content)
                << c.What << ": the file that could not be continued is left as it was";
        }
    }
}

TEST(StartPlan, TheGamePlayedLastGoesOnWhateverTheClockSays) {
    const struct {
        const char* What;
        int KeptAgeMinutes;      // the kept games' write times
        std::time_t StartsAt[2]; // the clock of the starts played now
    } cases[] = {
        {"kept games dated a day ahead", -24 * 60, {Now, Now + 60}},
        {"a clock a year behind, two starts in the same second",
         10,
         {Now - 365 * 24 * 3600, Now - 365 * 24 * 3600}},
    };
    for (const auto& c : cases) {
        Start start;
        for (int i = 1; i <= 5; ++i) {
            start.Keep("2027-01-0" + std::to_string(i) + "_10-00-00.sim", Recording,
                       c.KeptAgeMinutes - i);
        }
        std::string played;
        for (const std::time_t at : c.StartsAt) {
            Start::Begun begun = start.Open({}, at);
            ASSERT_TRUE(begun.Kept.File.Owns()) << c.What << ": " << begun.Kept.BoxNote.Source();
            played = begun.Kept.Path;
            Start::Play(begun.Kept, Recording);
            EXPECT_TRUE(fs::exists(played)) << c.What << ": the game played now keeps its file";
        }
        EXPECT_EQ(start.Games.List().size(), app::KeptGames::Kept) << c.What;
        const Start::Begun continued = start.Open({"--continue"});
        EXPECT_EQ(fs::path(continued.Kept.Path), fs::path(played))
            << c.What << ": the game played last goes on, not a dated one";
    }
}

TEST(StartPlan, AStateFolderThatCannotBeMadeLeavesTheGameUnkeptWithANote) {
    testsupport::SimFolder folder(false);
    folder.Write("file", "");
    const app::KeptGames games(folder.Path("file") / "erzfront");
    for (const bool continued : {false, true}) {
        app::StartPlan plan = app::PlanStart(app::KeepRequest{continued, ""}, games);
        const app::KeptFile kept = app::BeginKeeping(plan, games, Now);
        EXPECT_FALSE(kept.File.Owns());
        EXPECT_TRUE(kept.Path.empty());
        // The note is German throughout, reason and all, and English when
        // English is shown.
        const std::string note = kept.BoxNote.Source();
        EXPECT_EQ(note.rfind(app::UnkeptText, 0), 0u) << note;
        EXPECT_NE(note.find((fs::path("file") / "erzfront").string()), std::string::npos) << note;
        app::ShowLanguage("en");
        const std::string english = kept.BoxNote.Shown();
        app::ShowLanguage("de");
        EXPECT_EQ(english.rfind("The game is not being saved: ", 0), 0u) << english;
    }
}

} // namespace
