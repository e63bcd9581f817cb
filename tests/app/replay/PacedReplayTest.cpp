// A replay at the recorded pace, through the window system's clock, on the
// headless backend: its virtual clock jumps from deadline to deadline, and a
// player presses Left at every turn of the message loop. While the script
// runs, those presses are held back and the ticks wait for their timers'
// deadlines; when it ends, the game is the player's. A failing line shows in
// the game's error box and the game goes on; each note is said once.
#include "app/forms/TForm1.h"
#include "app/replay/Replayer.h"
#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/OutputCapture.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The window system of the test: a player at the keys, and a window closed
// at a set time.
class PlayerAtTheKeys : public platform::HeadlessBackend {
public:
    explicit PlayerAtTheKeys(std::int64_t closeAt) : m_closeAt(closeAt) {}

    bool WaitEvents(platform::Application& app, std::int64_t deadlineMs) override {
        const bool woken = HeadlessBackend::WaitEvents(app, deadlineMs);
        auto* form = static_cast<app::TForm1*>(app.MainForm());
        if (form == nullptr) {
            return woken;
        }
        if (ScriptEnded < 0 && app.GetWindowInput() == platform::WindowInput::Delivered) {
            ScriptEnded = NowMs();
        }
        if (NowMs() >= m_closeAt) {
            Errors = app.ErrorLog();
            ViewX = form->GetGame().State.ViewX;
            app.Terminate();
        } else {
            HeldBack += app.GetWindowInput() == platform::WindowInput::HeldBack;
            app.KeyDown(*form, platform::keys::Left, {});
        }
        return woken;
    }

    // When the window system's input was first delivered again; -1: never.
    std::int64_t ScriptEnded = -1;
    // Presses made while the script ran.
    int HeldBack = 0;
    // The game as the window was closed.
    std::vector<std::string> Errors;
    int ViewX = 0;

private:
    std::int64_t m_closeAt;
};

struct Replayed {
    int Status = -1;
    std::string Dumps;
    std::vector<std::string> Notes;
};

Replayed Replay(PlayerAtTheKeys& backend, const testsupport::SimFolder& data,
                const std::string& script) {
    Replayed result;
    testsupport::OutputCapture dumps;
    result.Status = app::PlayReplay(backend, render::DataFolder(data.Path()), "game.sim", script,
                                    [&](const std::string& note) { result.Notes.push_back(note); });
    result.Dumps = dumps.Take();
    return result;
}

TEST(PacedReplay, KeepsThePaceDropsThePlayersInputUntilItsEndThenHandsOver) {
    const testsupport::SimFolder data;
    const std::string script = "start\ntimer2 20\nkey Left\ntimer1 3\ndump\n";
    PlayerAtTheKeys backend(5000);
    const Replayed replay = Replay(backend, data, script);

    EXPECT_EQ(replay.Status, 0);
    EXPECT_TRUE(replay.Notes.empty());
    // The state the script leads to, as the simulator reaches it without a player.
    EXPECT_EQ(replay.Dumps, data.Run(script).Out);
    EXPECT_GT(backend.HeldBack, 0) << "no press came while the script ran";
    // Twenty ticks of the 50 ms timer, then three of the 100 ms one: no tick
    // before its deadline.
    EXPECT_GE(backend.ScriptEnded, 20 * 50 + 3 * 100 - 50);
    // Then the presses reached the game: the view went on to the left.
    EXPECT_LT(backend.ViewX, -10);
    EXPECT_TRUE(backend.Errors.empty());
}

TEST(PacedReplay, FailingLineShowsInTheGamesBoxAndTheGameGoesOn) {
    const testsupport::SimFolder data;
    PlayerAtTheKeys backend(3000);
    const Replayed replay =
        Replay(backend, data, "start\ntimer1 2\nsnap window no-such-folder/x.bmp\ntimer1 2\n");

    EXPECT_EQ(replay.Status, 2);
    EXPECT_TRUE(replay.Notes.empty());
    const std::vector<std::string> box{
        "game.sim: line 3: Datei no-such-folder/x.bmp kann nicht erstellt werden."};
    EXPECT_EQ(backend.Errors, box);
    // The line after it did not run; the player had the game from there.
    EXPECT_GE(backend.ScriptEnded, 2 * 100);
    EXPECT_LT(backend.ScriptEnded, 4 * 100);
    EXPECT_LT(backend.ViewX, -10);
}

TEST(PacedReplay, EachNoteIsSaidOnce) {
    const testsupport::SimFolder data;
    PlayerAtTheKeys backend(2000);
    const Replayed replay = Replay(backend, data,
                                   "# erzfront recording of version 9.9, a day\n"
                                   "# data lev1.dat 1 00000000\n"
                                   "start\ntimer1 2\ntimer1 1");
    EXPECT_EQ(replay.Status, 0);
    const std::vector<std::string> notes{"game.sim: note: lev1.dat differs from the recording",
                                         "game.sim: line 5: cut off before its end, not run"};
    EXPECT_EQ(replay.Notes, notes);
}

} // namespace
