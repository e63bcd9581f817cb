// The game without a display, as erzfront-sim runs it: a script runner on the
// headless backend, in virtual time.
#pragma once

#include "app/script/ScriptDiagnostic.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/HeadlessClock.h"

#include <iosfwd>
#include <string>

namespace app {

class Simulator {
public:
    // Dumps go to out, notes and failures to err; the level and the pictures
    // are read from the working folder.
    Simulator(std::ostream& out, std::ostream& err)
        : m_report(err, "erzfront-sim"), m_runner(out, m_report, m_clock) {}

    // Runs the whole script; returns the exit status (ScriptRunner::Run).
    int Run(std::istream& script) { return m_runner.Run(script); }
    // Runs one line; throws ScriptError.
    void Execute(const std::string& line) { m_runner.Execute(line); }

    // The game, once `start` has run; for tests and benchmarks.
    TForm1* MainForm() const { return m_runner.MainForm(); }
    TForm2* Backdrop() const { return m_runner.Backdrop(); }
    platform::Application* App() const { return m_runner.App(); }

private:
    HeadlessClock m_clock;
    StreamReport m_report;
    ScriptRunner m_runner;
};

} // namespace app
