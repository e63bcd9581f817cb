#include "app/Replayer.h"

#include "app/sim/ScriptRunner.h"
#include "platform/Application.h"
#include "platform/Utf8Names.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace app {

namespace {

constexpr const char* SimPrefix = "erzfront-sim: ";

// The simulator's messages, named after the file instead of the simulator.
std::string Messages(const std::string& path, const std::string& simulatorErr) {
    std::istringstream in(simulatorErr);
    std::string result;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(SimPrefix, 0) == 0) {
            line.erase(0, std::char_traits<char>::length(SimPrefix));
        }
        result += (result.empty() ? "" : "\n") + path + ": " + line;
    }
    return result;
}

// Lets the window system's events run until the clock reaches the time or the
// main window is closed. The game's input is dropped meanwhile (the
// application's event source is the script).
void WaitUntil(platform::Backend& backend, platform::Application& app, std::int64_t time) {
    app.Flush();
    while (!app.Terminated() && backend.NowMs() < time) {
        backend.WaitEvents(app, time);
    }
}

} // namespace

std::string LoadReplay(const std::string& path) {
    std::ifstream file(platform::PathFromUtf8(path), std::ios::binary);
    if (!file) {
        throw ReplayError("cannot open " + path);
    }
    std::ostringstream content;
    content << file.rdbuf();
    const std::string script = content.str();

    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner checker(out, err);
    checker.SetCheckOnly(true);
    std::istringstream in(script);
    const int status = checker.Run(in);
    if (status != 0) {
        throw ReplayError(Messages(path, err.str()));
    }
    if (!err.str().empty()) {
        // A note, e.g. a last line cut off: the replay goes ahead without it.
        std::cerr << "erzfront: " << Messages(path, err.str()) << '\n';
    }
    return script;
}

int PlayReplay(platform::Backend& backend, const std::string& script) {
    ScriptRunner* self = nullptr;
    ScriptRunner runner(std::cout, std::cerr, backend,
                        [&](std::int64_t time) { WaitUntil(backend, *self->App(), time); });
    self = &runner;
    std::istringstream in(script);
    const int status = runner.Run(in);
    if (status != 0) {
        return status;
    }
    if (runner.App() == nullptr) {
        // A script without start: the game starts as it does live.
        runner.Execute("start");
    }
    platform::Application& app = *runner.App();
    if (app.Terminated()) {
        return 0;
    }
    app.SetEventSource(platform::EventSource::WindowSystem);
    app.Run();
    return 0;
}

} // namespace app
