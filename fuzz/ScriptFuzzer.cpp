// Feeds arbitrary bytes to the simulator as a script, run in a folder with
// the shipped data, its output thrown away. The script runner must end every
// input with 0 or 2; a malformed line is a ScriptError and nothing else. The
// error box may show only the game's own errors: any other text means that a
// handler threw something the game never raises on purpose (a slot outside
// a table, a failed allocation), which the error box would have hidden.
// ScriptBudget keeps each input within bounds of time and memory.
#include "app/sim/Simulator.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/ScriptBudget.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr const char* SnapFile = "snaps/snap.bmp";

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The texts of the errors the game raises itself, as the error box shows them.
bool IsGameError(std::string_view text) {
    return text == "Bitmap ist ungültig." ||
           (text.starts_with("Datei ") && EndsWith(text, " kann nicht geöffnet werden.")) ||
           (text.starts_with("'") && EndsWith(text, "' ist kein gültiger Integerwert.")) ||
           (text.starts_with("'") && EndsWith(text, "' ist keine gültige Platznummer."));
}

void CheckErrors(const app::Simulator& runner) {
    if (runner.App() == nullptr) {
        return;
    }
    for (const std::string& error : runner.App()->ErrorLog()) {
        if (!IsGameError(error)) {
            std::fprintf(stderr, "the error box showed an error the game never raises: %s\n",
                         error.c_str());
            std::abort();
        }
    }
}

std::unique_ptr<fuzz::FuzzFolder> folder;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::AnchorCommandLine(argc, argv);
    folder = std::make_unique<fuzz::FuzzFolder>();
    std::filesystem::create_directory(std::filesystem::path(SnapFile).parent_path());
    std::atexit([] { folder.reset(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ScriptBudget budget(SnapFile);
    std::istringstream script(budget.Apply(std::string(reinterpret_cast<const char*>(data), size)));
    std::ostream nowhere(nullptr);
    app::Simulator runner(nowhere, nowhere);
    const int status = runner.Run(script);
    if (status != 0 && status != 2) {
        std::abort();
    }
    CheckErrors(runner);
    return 0;
}
