// A kept game brought back in the real windows: its recording is replayed
// at full speed with nothing shown, in the simulator's virtual time, so the
// game stands exactly where the recording left it; then its windows show and
// the player goes on.
#pragma once

#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/keep/RestoreClock.h"
#include "app/keep/RestoringBackend.h"
#include "app/script/ScriptDiagnostic.h"
#include "app/script/ScriptRunner.h"
#include "render/DataFolder.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace app {

// A file that cannot be continued: unreadable, empty, not a recording of
// the game, or one the simulator refuses.
class ContinueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the recording in the file and checks it as the simulator would;
// throws ContinueError naming the file and what is wrong. Lines that would
// write files or print (`snap`, `dump`) become comments: restoring a game
// writes nothing but the game itself.
std::string LoadKeptGame(const std::string& path);
// The same check of a recording held in memory (a file read already, a game
// the page kept); name stands for its file in what is thrown.
std::string CheckKeptGame(const std::string& text, const std::string& name);

class ContinuedGame {
public:
    // screen: the real window system; data: where the game reads its level
    // and pictures; name: the recording's file, for notes.
    ContinuedGame(platform::Backend& screen, const render::DataFolder& data, std::string script,
                  std::string name);
    ~ContinuedGame();
    ContinuedGame(const ContinuedGame&) = delete;
    ContinuedGame& operator=(const ContinuedGame&) = delete;

    // Replays the whole recording with nothing shown, then shows the windows
    // as the game stands. Returns false when the game ended meanwhile (its
    // window was closed).
    bool Restore();
    // Whether the recording had no `start` (the game died while starting),
    // which Restore ran itself.
    bool StartedHere() const { return m_startedHere; }

    platform::Application& App() { return *m_runner.App(); }
    TForm1& MainForm() { return *m_runner.MainForm(); }
    TForm2& Backdrop() { return *m_runner.Backdrop(); }

    // What the replay noted: files that differ from the recording's, where
    // the state parted from the recorded one, a last line cut off; one line
    // each, naming the file, in the language shown; empty when the replay
    // met the recording.
    std::string Notes() const { return m_notes.Text; }

    // Runs the message loop until the main window is closed; the exit status.
    int Run();

private:
    // Collects what the replay says, one line each, named after the file.
    struct NoteReport : ScriptReport {
        explicit NoteReport(std::string name) : Name(std::move(name)) {}
        // In the player's words where the catalogue has them.
        void Report(const ScriptDiagnostic& diagnostic) override {
            const std::string said = diagnostic.Words.Empty() ? FormatDiagnostic(diagnostic)
                                                              : diagnostic.Words.Shown();
            Text += (Text.empty() ? "" : "\n") + Name + ": " + said;
        }
        std::string Name;
        std::string Text;
    };

    RestoringBackend m_backend;
    RestoreClock m_clock;
    std::ostringstream m_out;
    NoteReport m_notes;
    ScriptRunner m_runner;
    std::string m_script;
    bool m_startedHere = false;
};

} // namespace app
