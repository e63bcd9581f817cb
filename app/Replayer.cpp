#include "app/Replayer.h"

#include "app/LiveClock.h"
#include "app/script/ScriptCheck.h"
#include "app/script/ScriptRunner.h"
#include "platform/Application.h"
#include "platform/Utf8Names.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace app {

namespace {

constexpr const char* CheckerName = "erzfront-sim";

} // namespace

std::string FileMessages(const std::string& path, const std::string& program,
                         const std::string& messages) {
    const std::string prefix = program + ": ";
    std::istringstream in(messages);
    std::string result;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0) {
            line.erase(0, prefix.size());
        }
        result += (result.empty() ? "" : "\n") + path + ": " + line;
    }
    return result;
}

std::string LoadReplay(const std::string& path) {
    std::ifstream file(platform::PathFromUtf8(path), std::ios::binary);
    if (!file) {
        throw ReplayError("cannot open " + path);
    }
    std::ostringstream content;
    content << file.rdbuf();
    const std::string script = content.str();

    std::ostringstream err;
    std::istringstream in(script);
    if (CheckScript(in, err, CheckerName) != 0) {
        throw ReplayError(FileMessages(path, CheckerName, err.str()));
    }
    if (!err.str().empty()) {
        // A note, e.g. a last line cut off: the replay goes ahead without it.
        std::cerr << "erzfront: " << FileMessages(path, CheckerName, err.str()) << '\n';
    }
    return script;
}

int PlayReplay(platform::Backend& backend, const std::string& script) {
    LiveClock clock(backend);
    ScriptRunner runner(std::cout, std::cerr, clock, "erzfront");
    std::istringstream in(script);
    // Runs up to the first tick that must wait for its time; the message
    // loop goes on from there, with the runner as its input feed.
    runner.Begin(in);
    if (runner.Finished() && runner.Status() != 0) {
        return runner.Status();
    }
    if (runner.App() == nullptr) {
        // A script without start: the game starts as it does live.
        runner.Execute("start");
    }
    platform::Application& app = *runner.App();
    if (!app.Terminated()) {
        app.Run();
    }
    return runner.Finished() ? runner.Status() : 0;
}

} // namespace app
