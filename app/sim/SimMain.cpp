// erzfront-sim: runs the game without a display, driven by a script from a
// file or standard input, and prints the state as JSON on every dump.
#include "app/sim/Simulator.h"
#include "app/texts/Language.h"
#include "platform/Utf8Names.h"

#include <csignal>
#include <fstream>
#include <iostream>

namespace {

constexpr const char* Usage = R"(Usage: erzfront-sim [SCRIPT]
       erzfront-sim --language CODE [SCRIPT]

Runs Erzfront without a display, driven by the script in the file SCRIPT, or
by standard input when no file is given, with lev1.dat and the pictures of
the current folder. Each `dump` line prints the game's state as one line of
JSON on standard output; a recording made with `erzfront --record` is a script.
--language CODE shows the texts in CODE (de or en) whatever the script's
`language` line says; the state digests of a recording do not depend on it.

Exit status: 0 when the script ran to its end, 2 at a malformed line (its
number and what is wrong go to standard error).
)";

} // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that went away makes a write fail, which the runner reports,
    // instead of ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    std::vector<std::string> arguments = platform::Utf8Arguments(argc, argv);
    if (arguments.size() >= 3 && arguments[1] == "--language") {
        if (!app::IsLanguage(arguments[2])) {
            std::cerr << "erzfront-sim: unknown language '" << arguments[2] << "': give one of "
                      << app::LanguageList() << '\n';
            return 2;
        }
        app::SetPlayersLanguage(arguments[2]);
        arguments.erase(arguments.begin() + 1, arguments.begin() + 3);
    }
    if (arguments.size() == 2 && (arguments[1] == "--help" || arguments[1] == "-h")) {
        std::cout << Usage;
        return 0;
    }
    if (arguments.size() > 2) {
        std::cerr << "usage: erzfront-sim [--language CODE] [SCRIPT]\n";
        return 2;
    }
    app::Simulator simulator(std::cout, std::cerr);
    if (arguments.size() == 2) {
        std::ifstream script(platform::PathFromUtf8(arguments[1]));
        if (!script) {
            std::cerr << "erzfront-sim: cannot open " << arguments[1] << '\n';
            return 2;
        }
        return simulator.Run(script);
    }
    return simulator.Run(std::cin);
}
