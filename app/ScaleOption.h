// The game's command line for now: --scale N (or ERZFRONT_SCALE) grows every
// pixel of the game's picture to an N × N block on screen, and --help.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace app {

constexpr int MinScale = 1;
constexpr int MaxScale = 4;

// A word on the command line or a scale the game cannot use.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A scale written as a whole number from 1 to 4, nothing else; throws
// OptionError naming where it came from and the text.
int ParseScale(const std::string& text, const std::string& source);

struct GameOptions {
    bool Help = false;
    int Scale = 1;
};

// Reads the arguments after the program's name and the environment's
// ERZFRONT_SCALE (nullptr when unset): "--scale N" or "--scale=N" wins over
// the environment, and the last one given counts. Throws OptionError.
GameOptions ReadOptions(const std::vector<std::string>& arguments, const char* environment);

// The text --help prints: usage and one line for each option.
std::string HelpText();

} // namespace app
