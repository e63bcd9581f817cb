// Runs a script on the game: each checked command is delivered to the
// handlers as the window system would deliver it, in the time of a
// ScriptClock, and each `dump` prints the state as a JSON line. With a
// virtual clock the whole script runs at once; with a real one the runner is
// the application's input feed and goes on wherever its message loop turns.
#pragma once

#include "app/script/GameSession.h"
#include "app/script/ScriptClock.h"
#include "app/script/ScriptDiagnostic.h"
#include "app/script/ScriptLines.h"
#include "app/script/ScriptParser.h"
#include "platform/Application.h"
#include "platform/InputFeed.h"
#include "platform/TextRenderer.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

class ScriptRunner : public platform::InputFeed {
public:
    // Dumps go to out, notes and failures to report; the game reads its
    // level and pictures from the data folder.
    ScriptRunner(std::ostream& out, ScriptReport& report, ScriptClock& clock,
                 render::DataFolder data = {});
    ~ScriptRunner() override;

    // Runs the whole script. Returns the exit status: 0 when it ran to its
    // end, 2 at the first line that is malformed, fails (an error escaped
    // the game) or whose output could not be written in full; lines before
    // it have run, and the game ends there.
    int Run(std::istream& script);

    // Runs the script's lines until one has to wait for its time, or to the
    // end; the message loop goes on with Feed, the window system's input
    // held back meanwhile. A failing line ends the script, not the game:
    // the player has it from there, as after the script's end. The stream
    // must outlive the run.
    void Begin(std::istream& script);
    bool Finished() const { return m_finished; }
    // The exit status, once finished.
    int Status() const { return m_status; }

    void Feed(platform::Application& app) override;
    std::int64_t NextDue() const override;

    // Runs one line; throws ScriptError. lineNumber (1-based) names the line
    // in notes and in the error of an `early` line that start runs later.
    void Execute(const std::string& line, int lineNumber = 0);

    // The language the player chose, shown whatever a `language` line of the
    // script says; nothing leaves it to the script, else German.
    void ChooseLanguage(std::optional<std::string> code) { m_chosenLanguage = std::move(code); }

    // The game, once `start` has run; for tests and benchmarks.
    TForm1* MainForm() const { return m_session ? m_session->MainForm() : nullptr; }
    TForm2* Backdrop() const { return m_session ? m_session->Backdrop() : nullptr; }
    platform::Application* App() const { return m_session ? &m_session->App() : nullptr; }
    GameSession* Session() const { return m_session.get(); }

private:
    // A tick or run line that is not done yet: how many ticks are left, or
    // until when the clock runs.
    struct Pending {
        ScriptCommand Command;
        std::int64_t Remaining = 0;
        std::int64_t End = 0;
        int Line = 0;
    };

    // Runs lines until one has to wait or the script ends.
    void Continue();
    void Report(DiagnosticKind kind, int line, const std::string& text,
                platform::Message words = {});
    // Goes on with the pending line; false while it waits for its time.
    bool StepPending();
    void Finish(int status);
    // Runs one line and reports what stops the run; returns 0 or the exit status.
    int RunLine(const std::string& line, int lineNumber);
    // Runs what throws, and reports a failure of the line; returns 0 or the exit status.
    template <class F> int Reported(int lineNumber, F&& run);
    // The notes a recording carries: its data files and its state digests.
    void CheckComment(const std::string& line, int lineNumber);

    void Perform(const ScriptCommand& command, int lineNumber);
    void Start();
    void RunEarlyLines();
    platform::Timer& TimerFor(TimerId timer);
    // Delivers a tick; false when its time has not come (real clocks only).
    bool DeliverTick(platform::Timer& timer, TickWait wait);
    void Click(const ScriptCommand& command);
    void Move(const ScriptCommand& command);
    void Press(const ScriptCommand& command);
    void Hover(const ScriptCommand& command);
    void Key(const ScriptCommand& command);
    void Paint(const ScriptCommand& command);
    void Snap(const ScriptCommand& command);
    void Dump();

    std::ostream& m_out;
    ScriptReport& m_report;
    ScriptClock& m_clock;
    render::DataFolder m_data;
    ScriptParser m_parser;
    std::unique_ptr<platform::TextRenderer> m_text;
    std::unique_ptr<GameSession> m_session;
    // Shortcuts into the session, once started.
    platform::Application* m_app = nullptr;
    TForm1* m_form1 = nullptr;
    TForm2* m_form2 = nullptr;
    std::uint32_t m_seed = 1;
    std::optional<std::string> m_scriptLanguage;
    std::optional<std::string> m_chosenLanguage;

    std::unique_ptr<ScriptLines> m_lines;
    // Begin: the message loop runs the script as its input feed.
    bool m_feedsLoop = false;
    bool m_finished = false;
    bool m_feeding = false;
    bool m_starting = false;
    int m_status = 0;
    std::optional<Pending> m_pending;
    std::int64_t m_waitingFor = -1;
    // The line before the last command line run, for a state note.
    int m_lastCommandLine = 0;
    bool m_stateParted = false;
    // Lines held back for the start-up's message pump, with their numbers.
    std::vector<std::pair<int, ScriptCommand>> m_early;
    std::optional<ScriptError> m_earlyError;
};

} // namespace app
