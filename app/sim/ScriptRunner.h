// Runs a simulator script: the game with the headless backend, driven line by
// line with scripted input and virtual time, printing a JSON line per dump.
#pragma once

#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {

// A malformed script line, or one whose output could not be written; the
// runner reports it with its line number.
class ScriptError : public std::runtime_error {
public:
    // line names the line it belongs to when it is found later than that line
    // was read (an `early` line runs at start); 0 for the line being run.
    explicit ScriptError(const std::string& text, int line = 0)
        : std::runtime_error(text), m_text(text), m_line(line) {}
    // The whole text: what() ends at a NUL byte that the script put into it.
    const std::string& Text() const { return m_text; }
    int Line() const { return m_line; }

private:
    std::string m_text;
    int m_line = 0;
};

// The text with every control character written as an escape (\0, \t, \n,
// \r, else \xHH), so that script text quoted in a message shows whole.
std::string EscapeControls(const std::string& text);

// The first words of a script the game recorded. In such a script a last line
// without its line end was cut off (the game died while writing it) and is
// not run.
inline constexpr const char* RecordingMark = "# erzfront recording";

// The words of a script line, as the runner reads them: separated by blanks.
std::vector<std::string> SplitScriptLine(const std::string& line);

class ScriptRunner {
public:
    ScriptRunner(std::ostream& out, std::ostream& err);
    // Plays scripts on a real window system instead: the game runs on the
    // backend, ticks and input come from the script only, and each tick first
    // waits for its timer's deadline on the backend's clock through waitUntil,
    // which must let the window system's events run meanwhile. `screen` is
    // read but cannot change the real screen.
    ScriptRunner(std::ostream& out, std::ostream& err, platform::Backend& live,
                 std::function<void(std::int64_t)> waitUntil);
    ~ScriptRunner();

    // Only reads and checks the lines: the game starts (so that names can be
    // looked up), but no tick or input is delivered, no dump printed and no
    // snapshot written.
    void SetCheckOnly(bool checkOnly) { m_checkOnly = checkOnly; }

    // Runs the whole script. Returns the exit status: 0 when it ran to its
    // end, 2 at the first line that is malformed, fails (an error escaped
    // the game) or whose output could not be written in full; lines before
    // it have run.
    int Run(std::istream& script);

    // Runs one line; throws ScriptError. lineNumber (1-based) names an
    // `early` line when start runs it later.
    void Execute(const std::string& line, int lineNumber = 0);

    // The game, once `start` has run; for tests and benchmarks.
    TForm1* MainForm() const { return m_form1; }
    TForm2* Backdrop() const { return m_form2; }
    platform::Application* App() const { return m_app.get(); }

private:
    // The commands that set up a run, then those that need the game started.
    void Dispatch(const std::vector<std::string>& words);
    void DispatchToGame(const std::vector<std::string>& words);
    void Start();
    void Early(const std::vector<std::string>& words, int lineNumber);
    void RunEarlyLines();
    void DeliverTick(platform::Timer& timer);
    void Paint(const std::vector<std::string>& words);
    void RequireStarted(const std::string& command) const;
    void Tick(const std::vector<std::string>& words);
    void RunFor(std::int64_t ms);
    void Click(const std::vector<std::string>& words);
    void Move(const std::vector<std::string>& words);
    void Press(const std::vector<std::string>& words);
    void Hover(const std::vector<std::string>& words);
    void Key(const std::vector<std::string>& words);
    void Snap(const std::vector<std::string>& words);
    void Dump();
    // Runs one line and reports what stops the run; returns 0 or the exit status.
    int RunLine(const std::string& line, int lineNumber);

    std::ostream& m_out;
    std::ostream& m_err;
    platform::HeadlessBackend m_backend;
    std::unique_ptr<platform::TextRenderer> m_text;
    std::unique_ptr<platform::Application> m_app;
    TForm1* m_form1 = nullptr;
    TForm2* m_form2 = nullptr;
    std::uint32_t m_seed = 1;
    platform::Backend* m_live = nullptr;
    std::function<void(std::int64_t)> m_waitUntil;
    bool m_checkOnly = false;
    // Lines held back for the start-up's message pump, with their numbers.
    std::vector<std::pair<int, std::string>> m_early;
    std::optional<ScriptError> m_earlyError;
};

} // namespace app
