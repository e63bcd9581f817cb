// Continuing a kept game: the replay at full speed brings the game to the
// very state the simulator reaches on the same recording, shows nothing on
// the screen until then, and tells what did not match; the clock and the
// windows go on from there.
#include "app/keep/ContinuedGame.h"
#include "app/texts/Language.h"
#include "app/script/StateJson.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/InFolder.h"
#include "support/OutputCapture.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A played minute in short: a worker robot selected, a power plant bought
// and placed, the view scrolled, and the robot driving there and building.
const std::string Played = "# erzfront recording of version 1.0, a day\n"
                           "screen 1024 768\n"
                           "seed 9\n"
                           "start\n"
                           "backdrop\n"
                           "click 75 90\n"
                           "press Image6\n"
                           "click 300 200\n"
                           "key Right\n"
                           "move 120 80\n"
                           "timer1 60\n"
                           "timer2 120\n"
                           "animate 30\n";

// The screen as a spy sees it: what was shown, presented and said, in order.
class ScreenSpy : public platform::HeadlessBackend {
public:
    std::vector<std::string> Calls;

    void ShowWindow(platform::Form& form) override { Calls.push_back("show " + form.Name()); }
    void Present(platform::Form& form, const platform::Rect&) override {
        Calls.push_back("present " + form.Name());
    }
    void ShowError(const std::string&, const std::string& text) override {
        Calls.push_back("error " + text);
    }
};

struct Restored {
    testsupport::SimFolder Folder;
    testsupport::InFolder In{Folder.Path()};
    ScreenSpy Screen;
    std::unique_ptr<app::ContinuedGame> Game;

    bool Restore(const std::string& script) {
        Screen.AdvanceTo(50000);
        Game =
            std::make_unique<app::ContinuedGame>(Screen, render::DataFolder(), script, "kept.sim");
        return Game->Restore();
    }
};

TEST(ContinuedGame, StandsWhereTheSimulatorStandsAndShowsOnlyThat) {
    Restored restored;
    const testsupport::SimResult sim = restored.Folder.Run(Played + "dump\n");
    ASSERT_EQ(sim.ExitCode, 0) << sim.Err;

    ASSERT_TRUE(restored.Restore(Played));
    EXPECT_EQ(app::DumpState(restored.Game->MainForm(), restored.Game->App()) + "\n", sim.Out);
    EXPECT_EQ(restored.Game->Notes(), "");
    // The backdrop first and the main window over it, each shown and drawn once.
    EXPECT_EQ(restored.Screen.Calls, (std::vector<std::string>{"show Form2", "show Form1",
                                                               "present Form1", "present Form2"}));
}

TEST(ContinuedGame, TheClockGoesOnFromTheRestoredGamesTime) {
    Restored restored;
    ASSERT_TRUE(restored.Restore(Played));
    platform::Application& app = restored.Game->App();
    const std::int64_t then = app.GetBackend().NowMs();
    const std::int64_t due = app.NextTimerDue();
    EXPECT_GT(due, then);
    EXPECT_LE(due - then, 250) << "a timer would wait for the real clock to catch up";
    restored.Screen.AdvanceTo(50000 + 75);
    EXPECT_EQ(app.GetBackend().NowMs(), then + 75);
}

TEST(ContinuedGame, NotesWhatDidNotMatchTheRecordingAndGoesOn) {
    const std::string script = "# erzfront recording of version 1.0, a day\n"
                               "# data lev1.dat 1 00000000\n"
                               "screen 1024 768\n"
                               "seed 9\n"
                               "start\n"
                               "timer1 3\n"
                               "# state 00000000\n"
                               "timer2\n"
                               "timer2";
    // The notes go to the player's error box, in the language shown.
    const struct {
        const char* Language;
        std::vector<std::string> Notes;
    } cases[] = {
        {"de",
         {"kept.sim: lev1.dat weicht von der Aufzeichnung ab",
          "kept.sim: Der Spielstand weicht nach Zeile 6 von der Aufzeichnung ab",
          "kept.sim: Zeile 9 ist abgeschnitten und wird nicht ausgef\xC3\xBChrt"}},
        {"en",
         {"kept.sim: lev1.dat differs from the recording",
          "kept.sim: The game differs from the recording after line 6",
          "kept.sim: Line 9 is cut off and not run"}},
    };
    for (const auto& c : cases) {
        // As --language chooses it: over the recording's own.
        app::SetPlayersLanguage(std::string(c.Language));
        app::ShowLanguage(c.Language);
        Restored restored;
        ASSERT_TRUE(restored.Restore(script));
        const std::string notes = restored.Game->Notes();
        app::SetPlayersLanguage(std::nullopt);
        app::ShowLanguage(app::DefaultLanguage);
        for (const std::string& note : c.Notes) {
            EXPECT_NE(notes.find(note), std::string::npos) << note << " in\n" << notes;
        }
    }
}

TEST(ContinuedGame, ErrorsOfTheReplayShowOnceTheWindowsDo) {
    Restored restored;
    restored.Folder.Remove("hql.bmp");
    ASSERT_TRUE(restored.Restore(Played));
    const auto& calls = restored.Screen.Calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "show Form2");
    EXPECT_EQ(calls.back(), "error Datei hql.bmp kann nicht geöffnet werden.");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), calls.back()), 1);
}

TEST(ContinuedGame, RestoringWritesNoFileAndPrintsNothing) {
    Restored restored;
    const std::string loaded = [&] {
        restored.Folder.Write("kept.sim", Played + "snap window shot.bmp\n  dump\ntimer1\n");
        return app::LoadKeptGame(restored.Folder.Path("kept.sim").string());
    }();
    testsupport::OutputCapture output;
    ASSERT_TRUE(restored.Restore(loaded));
    EXPECT_EQ(output.Take(), "");
    EXPECT_FALSE(std::filesystem::exists(restored.Folder.Path("shot.bmp")));
}

} // namespace
