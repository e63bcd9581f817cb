// One game session, however it is driven: the level and the pictures come
// from the data folder it is given, by their bare names in every message,
// while every other file name (a recording, a snapshot) means the player's
// working folder, which the session never leaves.
#include "app/script/GameSession.h"
#include "app/replay/Recorder.h"
#include "app/script/ScriptDiagnostic.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/HeadlessClock.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/InFolder.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The player's folder (empty, the working folder) and a data folder elsewhere.
struct PlayerAndData {
    testsupport::SimFolder Player{false};
    testsupport::SimFolder Data;
    // Members are built in the order declared and destroyed in reverse, so In can take Player's
    // path here and is gone before either folder is. Keep it last.
    testsupport::InFolder In{Player.Path()};
};

TEST(GameSession, ReadsTheDataFolderAndNamesAMissingFileByItsBareName) {
    const struct {
        const char* What;
        const char* Removed; // nullptr: every file there
        // The whole error log in order, not a selection: an extra message, or a path in front of
        // the file name, fails the case.
        std::vector<std::string> Errors;
    } cases[] = {
        {"all there", nullptr, {}},
        {"a picture missing",
         "mauer.bmp",
         {"Datei mauer.bmp kann nicht ge\xC3\xB6"
          "ffnet werden."}},
        {"the level missing",
         "lev1.dat",
         {"Datei lev1.dat kann nicht ge\xC3\xB6"
          "ffnet werden."}},
    };
    for (const auto& c : cases) {
        PlayerAndData folders;
        // The first two entries are the numbers looked for below: 1234 in Label4's caption and 567
        // in Image5's Tag, which shows that this very file was read.
        folders.Data.Write("lev1.dat",
                           testsupport::LevelText({"1234", "567", "st", "1", "330", "230"}));
        // Comes after the write, so that the level's own case deletes the file just written, and
        // before the session that would read it.
        if (c.Removed != nullptr) {
            folders.Data.Remove(c.Removed);
        }
        // Taken before the session exists, to have something to compare with once it has started.
        const fs::path working = fs::current_path();
        platform::HeadlessBackend backend;
        platform::GlyphTextRenderer text(art::BuiltinFont());
        app::GameSession session(backend, text, render::DataFolder(folders.Data.Path()));
        session.Start(app::SessionStart{1, nullptr, nullptr});

        EXPECT_EQ(session.App().ErrorLog(), c.Errors) << c.What;
        if (c.Removed == nullptr) {
            EXPECT_EQ(session.MainForm()->Ui().Label4->Caption(), "1234") << c.What;
            EXPECT_EQ(session.MainForm()->Ui().Image5->Tag, 567) << c.What;
        }
        EXPECT_EQ(fs::current_path(), working) << c.What << ": the working folder changed";
        // Holds only because Player starts out empty and this session is given no recorder.
        EXPECT_TRUE(fs::is_empty(folders.Player.Path()))
            << c.What << ": wrote into the player's folder";
    }
}

TEST(GameSession, RecordingGoesToThePlayersFolderAndFingerprintsTheDataFolder) {
    PlayerAndData folders;
    // Kept in a variable because the recording must state its size in bytes.
    const std::string level = testsupport::LevelText({"1234", "567", "st", "1", "330", "230"});
    folders.Data.Write("lev1.dat", level);
    {
        platform::HeadlessBackend backend;
        platform::GlyphTextRenderer text(art::BuiltinFont());
        // The bare name resolves against the working folder, which is Player. Declared before the
        // session, the recorder outlives it, and both are gone at the closing brace, before the
        // file is read back.
        const auto recorder = app::Recorder::Create("game.sim", "9.9", "a day");
        app::GameSession session(backend, text, render::DataFolder(folders.Data.Path()));
        session.Start(app::SessionStart{7, recorder.get(), nullptr});
    }
    const std::string recording = testsupport::ReadText(folders.Player.Path("game.sim"));
    // The space after the size ends the number, so that a longer one with the same first digits
    // doesn't match. The fingerprint behind it is left open.
    EXPECT_NE(recording.find("\n# data lev1.dat " + std::to_string(level.size()) + " "),
              std::string::npos)
        << recording;
    EXPECT_EQ(recording.find("missing"), std::string::npos) << recording;
    // The 7 is the first value of the SessionStart above.
    EXPECT_NE(recording.find("\nseed 7\nstart\n"), std::string::npos) << recording;
}

TEST(GameSession, AScriptsSnapshotLandsInThePlayersFolder) {
    PlayerAndData folders;
    std::ostringstream out;
    std::ostringstream err;
    app::StreamReport report(err, "erzfront");
    app::HeadlessClock clock;
    app::ScriptRunner runner(out, report, clock, render::DataFolder(folders.Data.Path()));
    std::istringstream script("start\nsnap window shot.bmp\n");
    EXPECT_EQ(runner.Run(script), 0) << err.str();
    EXPECT_TRUE(runner.App()->ErrorLog().empty());
    EXPECT_TRUE(fs::exists(folders.Player.Path("shot.bmp")));
    // The pair matters: a snapshot written to both folders would pass the line above alone.
    EXPECT_FALSE(fs::exists(folders.Data.Path("shot.bmp")));
}

} // namespace
