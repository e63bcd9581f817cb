#include "app/replay/Replayer.h"

#include "app/replay/LiveClock.h"
#include "app/script/ScriptCheck.h"
#include "app/script/ScriptDiagnostic.h"
#include "app/script/ScriptRunner.h"
#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/Utf8Names.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace app {

namespace {

// A replay's notes and failures, named by the file.
class ReplayReport : public ScriptReport {
public:
    ReplayReport(const std::string& path, const ReplayNotice& notice)
        : m_path(path), m_notice(notice) {}

    // The runner whose game shows a failing line, once it runs.
    void Follow(const ScriptRunner& runner) { m_runner = &runner; }

    void Report(const ScriptDiagnostic& diagnostic) override {
        const std::string text = m_path + ": " + FormatDiagnostic(diagnostic);
        platform::Application* game = m_runner != nullptr ? m_runner->App() : nullptr;
        if (diagnostic.Kind == DiagnosticKind::Failure && game != nullptr) {
            game->HandleException(platform::Error(text));
        } else {
            m_notice(text);
        }
    }

private:
    const std::string& m_path;
    const ReplayNotice& m_notice;
    const ScriptRunner* m_runner = nullptr;
};

} // namespace

std::string LoadReplay(const std::string& path) {
    std::ifstream file(platform::PathFromUtf8(path), std::ios::binary);
    if (!file) {
        throw ReplayError("cannot open " + path);
    }
    std::ostringstream content;
    content << file.rdbuf();
    const std::string script = content.str();

    std::istringstream in(script);
    // A note, such as a last line cut off, is the run's to say when it gets there.
    if (const auto found = CheckScript(in); found && found->Kind == DiagnosticKind::Failure) {
        throw ReplayError(path + ": " + FormatDiagnostic(*found));
    }
    return script;
}

int PlayReplay(platform::Backend& backend, const render::DataFolder& data, const std::string& path,
               const std::string& script, const ReplayNotice& notice) {
    LiveClock clock(backend);
    ReplayReport report(path, notice);
    ScriptRunner runner(std::cout, report, clock, data);
    report.Follow(runner);
    std::istringstream in(script);
    // Runs up to the first tick that must wait for its time; the message
    // loop goes on from there, with the runner as its input feed.
    runner.Begin(in);
    if (runner.Session() == nullptr) {
        if (runner.Finished() && runner.Status() != 0) {
            return runner.Status();
        }
        // A script without start: the game starts as it does live.
        runner.Execute("start");
    }
    runner.Session()->Run();
    return runner.Finished() ? runner.Status() : 0;
}

} // namespace app
