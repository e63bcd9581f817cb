// Runs a simulator script: the game with the headless backend, driven line by
// line with scripted input and virtual time, printing a JSON line per dump.
#pragma once

#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "platform/Application.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A malformed script line, or one whose output could not be written; the
// runner reports it with its line number.
class ScriptError : public std::runtime_error {
public:
    explicit ScriptError(const std::string& text) : std::runtime_error(text), m_text(text) {}
    // The whole text: what() ends at a NUL byte that the script put into it.
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// The text with every control character written as an escape (\0, \t, \n,
// \r, else \xHH), so that script text quoted in a message shows whole.
std::string EscapeControls(const std::string& text);

// The words of a script line, as the runner reads them: separated by blanks.
std::vector<std::string> SplitScriptLine(const std::string& line);

class ScriptRunner {
public:
    ScriptRunner(std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    // Runs the whole script. Returns the exit status: 0 when it ran to its
    // end, 2 at the first line that is malformed, fails (an error escaped
    // the game) or whose output could not be written in full; lines before
    // it have run.
    int Run(std::istream& script);

    // Runs one line (1-based number for messages); throws ScriptError.
    void Execute(const std::string& line);

    // The game, once `start` has run; for tests and benchmarks.
    TForm1* MainForm() const { return m_form1; }
    TForm2* Backdrop() const { return m_form2; }
    platform::Application* App() const { return m_app.get(); }

private:
    // The commands that set up a run, then those that need the game started.
    void Dispatch(const std::vector<std::string>& words);
    void DispatchToGame(const std::vector<std::string>& words);
    void Start();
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
};

} // namespace app
