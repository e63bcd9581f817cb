#include "app/Replayer.h"

#include "app/LiveClock.h"
#include "app/script/ScriptCheck.h"
#include "app/script/ScriptDiagnostic.h"
#include "app/script/ScriptRunner.h"
#include "platform/Application.h"
#include "platform/Utf8Names.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace app {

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

int PlayReplay(platform::Backend& backend, const render::DataFolder& data,
               const std::string& script) {
    LiveClock clock(backend);
    StreamReport report(std::cerr, "erzfront");
    ScriptRunner runner(std::cout, report, clock, data);
    std::istringstream in(script);
    // Runs up to the first tick that must wait for its time; the message
    // loop goes on from there, with the runner as its input feed.
    runner.Begin(in);
    if (runner.Finished() && runner.Status() != 0) {
        return runner.Status();
    }
    if (runner.Session() == nullptr) {
        // A script without start: the game starts as it does live.
        runner.Execute("start");
    }
    runner.Session()->Run();
    return runner.Finished() ? runner.Status() : 0;
}

} // namespace app
