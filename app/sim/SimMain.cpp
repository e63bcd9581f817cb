// erzfront-sim: runs the game without a display, driven by a script from a
// file or standard input, and prints the state as JSON on every dump.
#include "app/sim/ScriptRunner.h"
#include "platform/Utf8Names.h"

#include <csignal>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that went away makes a write fail, which the runner reports,
    // instead of ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    const std::vector<std::string> arguments = platform::Utf8Arguments(argc, argv);
    if (arguments.size() > 2) {
        std::cerr << "usage: erzfront-sim [SCRIPT]\n";
        return 2;
    }
    app::ScriptRunner runner(std::cout, std::cerr);
    if (arguments.size() == 2) {
        std::ifstream script(platform::PathFromUtf8(arguments[1]));
        if (!script) {
            std::cerr << "erzfront-sim: cannot open " << arguments[1] << '\n';
            return 2;
        }
        return runner.Run(script);
    }
    return runner.Run(std::cin);
}
