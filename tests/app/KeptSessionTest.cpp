// What a start does with the kept games: which recording it continues, which
// file it keeps the game in, and what it tells the player when something is
// wrong. Whatever goes wrong, a game runs and nothing of the player's is lost.
#include "app/KeptSession.h"
#include "app/Recorder.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Five whole lines, each ended by its line feed, so a test can append a cut line and know exactly
// which text must stay.
constexpr const char* Recording = "# erzfront recording of version 1.0, a day\n"
                                  "screen 1024 768\n"
                                  "seed 5\n"
                                  "start\n"
                                  "timer1\n";

// 2026-12-17 14:40:12 UTC; the name is in local time, so tests read it back.
constexpr std::time_t Now = 1797518412;

// A state folder of its own for one test, with the kept games in it. Folder is declared before
// Games because members are built in that order and Games takes its path from Folder.
struct Start {
    testsupport::SimFolder Folder{false};
    app::KeptGames Games{Folder.Path("state")};

    Start() { fs::create_directory(Folder.Path("state")); }

    // The age is set after the content, since writing the file would set its time to now. The
    // newest game is told by this time and not by the name.
    void Keep(const std::string& name, const std::string& content, int ageMinutes) const {
        Folder.Write("state/" + name, content);
        fs::last_write_time(Folder.Path("state/" + name),
                            fs::file_time_type::clock::now() - std::chrono::minutes(ageMinutes));
    }

    // Closes the kept file before returning, which flushes it, so the tests read from disk what
    // the opening left there. KeptFile is therefore null in each session returned here, and tests
    // look at KeptPath instead.
    app::KeptSession Open(std::vector<std::string> arguments) {
        app::KeptSession session =
            app::OpenKeptSession(app::ParseCommandLine(arguments), Games, Now);
        if (session.KeptFile != nullptr) {
            std::fclose(session.KeptFile);
            session.KeptFile = nullptr;
        }
        return session;
    }
};

TEST(KeptSession, ANewGameGetsANewFileAndTheOldestBeyondFiveGo) {
    Start start;
    // The name ending in 05 is the latest by date but the oldest by writing, at five minutes. With
    // the new file there are six games, so that one goes.
    for (int i = 1; i <= 5; ++i) {
        start.Keep("2026-01-0" + std::to_string(i) + "_10-00-00.sim", Recording, i);
    }
    const app::KeptSession session = start.Open({});
    EXPECT_TRUE(session.Script.empty());
    EXPECT_TRUE(session.StartupNote.empty()) << session.StartupNote;
    EXPECT_TRUE(session.BoxNote.empty()) << session.BoxNote;
    EXPECT_FALSE(session.KeptHoldsScript);
    // Only the folder is compared. The session's file already exists, so NameFor would now give
    // the next free name, ending in -2.
    EXPECT_EQ(fs::path(session.KeptPath), start.Games.NameFor(Now).parent_path() /
                                              fs::path(session.KeptPath).filename());
    // Opening creates the file but writes no header into it.
    EXPECT_EQ(testsupport::ReadText(session.KeptPath), "");
    EXPECT_EQ(start.Games.List().size(), app::KeptGames::Kept);
    EXPECT_FALSE(fs::exists(start.Folder.Path("state/2026-01-05_10-00-00.sim")));
}

TEST(KeptSession, ContinueGoesOnInTheNewestFileAfterItsLastWholeLine) {
    Start start;
    start.Keep("2026-01-01_10-00-00.sim", Recording, 10);
    // Written one minute ago against ten, so this is the game continued. Its last three characters
    // have no line feed and count as a cut line.
    start.Keep("2026-01-02_10-00-00.sim", std::string(Recording) + "timer2\ntim", 1);
    const app::KeptSession session = start.Open({"--continue"});
    const std::string newest = start.Folder.Path("state/2026-01-02_10-00-00.sim").string();
    // Compared as paths, so a different separator in the text does not matter.
    EXPECT_EQ(fs::path(session.ScriptName), fs::path(newest));
    EXPECT_EQ(fs::path(session.KeptPath), fs::path(newest));
    EXPECT_TRUE(session.KeptHoldsScript);
    EXPECT_TRUE(session.StartupNote.empty()) << session.StartupNote;
    // The cut line is gone from the file, so the next line stands on its own.
    EXPECT_EQ(testsupport::ReadText(newest), std::string(Recording) + "timer2\n");
    EXPECT_EQ(start.Games.List().size(), 2u) << "no new file for a game that goes on";
}

TEST(KeptSession, ContinueFileKeepsACopyAsANewGameAndLeavesTheFile) {
    Start start;
    const std::string mine = std::string(Recording) + "timer2\ncut";
    // Outside the state folder and named on the command line, so it is only read: even its cut end
    // stays, while the copy ends after timer2.
    start.Folder.Write("mine.sim", mine);
    const app::KeptSession session =
        start.Open({"--continue", start.Folder.Path("mine.sim").string()});
    EXPECT_EQ(testsupport::ReadText(start.Folder.Path("mine.sim")), mine);
    EXPECT_TRUE(session.KeptHoldsScript);
    EXPECT_EQ(fs::path(session.KeptPath).parent_path(), start.Folder.Path("state"));
    EXPECT_EQ(testsupport::ReadText(session.KeptPath), std::string(Recording) + "timer2\n");
}

TEST(KeptSession, WhatCannotBeContinuedIsSaidAndANewGameStarts) {
    const struct {
        const char* What;
        const char* Content; // nullptr: no kept game at all
        const char* Note;
    } cases[] = {
        {"nothing kept", nullptr, "there is no kept game to continue in"},
        {"an empty kept file", "", "is empty"},
        {"a file of another kind", "hello\n", "is not a recording"},
        {"a line the simulator refuses", "# erzfront recording\nstart\nfly 1 2\n", "line 3"},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, or the game kept by one case would be there to continue in
        // the next.
        Start start;
        if (c.Content != nullptr) {
            start.Keep("2026-01-01_10-00-00.sim", c.Content, 5);
        }
        const app::KeptSession session = start.Open({"--continue"});
        EXPECT_TRUE(session.Script.empty()) << c.What;
        EXPECT_NE(session.StartupNote.find(c.Note), std::string::npos)
            << c.What << ": " << session.StartupNote;
        // The game that starts is kept, in a file of its own.
        EXPECT_FALSE(session.KeptHoldsScript) << c.What;
        EXPECT_FALSE(session.KeptPath.empty()) << c.What;
        if (c.Content != nullptr) {
            EXPECT_EQ(testsupport::ReadText(start.Folder.Path("state/2026-01-01_10-00-00.sim")),
                      c.Content)
                << c.What << ": the file that could not be continued is left as it was";
        }
    }
}

TEST(KeptSession, AStateFolderThatCannotBeMadeLeavesTheGameUnkeptWithANote) {
    testsupport::SimFolder folder(false);
    // A plain file stands where the parent folder would have to be, so creating the state folder
    // fails.
    folder.Write("file", "");
    const app::KeptGames games(folder.Path("file") / "erzfront");
    for (const bool continued : {false, true}) {
        // Called directly because Start's Open sets KeptFile to null itself, which would make the
        // check below pass whatever happened.
        app::KeptSession session = app::OpenKeptSession(
            app::ParseCommandLine(continued ? std::vector<std::string>{"--continue"}
                                            : std::vector<std::string>{}),
            games, Now);
        EXPECT_EQ(session.KeptFile, nullptr);
        EXPECT_TRUE(session.KeptPath.empty());
        // Searching backwards from position 0 can match only at the start, so the note must begin
        // with this text.
        EXPECT_EQ(session.BoxNote.rfind(app::UnkeptText, 0), 0u) << session.BoxNote;
        EXPECT_NE(session.BoxNote.find((fs::path("file") / "erzfront").string()), std::string::npos) << session.BoxNote;
    }
}

} // namespace
