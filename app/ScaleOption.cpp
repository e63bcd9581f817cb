/*
 * Turns the program's arguments and one environment value into a GameOptions. A scale from either
 * source goes through ParseScale, so both obey the same rule and differ just in the source named
 * in the error. A word that cannot be used throws OptionError, and the caller then gets no options
 * at all.
 */
#include "app/ScaleOption.h"

#include <string_view>

namespace app {

namespace {

constexpr std::string_view ScaleOption = "--scale";

} // namespace

int ParseScale(const std::string& text, const std::string& source) {
    // One digit: no sign, blank, leading zero or second number slips through.
    if (text.size() != 1 || text[0] < '0' + MinScale || text[0] > '0' + MaxScale) {
        throw OptionError("invalid scale '" + text + "' in " + source + ": give a whole number from " +
                          std::to_string(MinScale) + " to " + std::to_string(MaxScale));
    }
    return text[0] - '0';
}

GameOptions ReadOptions(const std::vector<std::string>& arguments, const char* environment) {
    GameOptions options;
    if (environment != nullptr && *environment != '\0') {
        options.Scale = ParseScale(environment, "ERZFRONT_SCALE");
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--help") {
            // Reading goes on after --help, so a bad word behind it still throws.
            options.Help = true;
        } else if (word == ScaleOption) {
            if (i + 1 >= arguments.size()) {
                throw OptionError("--scale needs a number from 1 to 4");
            }
            // Takes the next word whatever it is: "--scale --help" ends in ParseScale's error.
            options.Scale = ParseScale(arguments[++i], "--scale");
        } else if (word.rfind(std::string(ScaleOption) + "=", 0) == 0) {
            // For "--scale=3" the cut starts at 7 + 1 = 8 and leaves "3"; "--scale=" leaves an
            // empty text, which ParseScale refuses.
            options.Scale = ParseScale(word.substr(ScaleOption.size() + 1), "--scale");
        } else {
            throw OptionError("unknown option: " + word);
        }
    }
    return options;
}

// The range and the default are written out in the text, so a change to MinScale, MaxScale or
// GameOptions::Scale must be repeated here.
std::string HelpText() {
    return "usage: erzfront [OPTION]...\n"
           "Starts the game in the current folder, which holds lev1.dat and the pictures.\n"
           "\n"
           "  --scale N         show every pixel of the game as an N x N block, N from 1 to 4\n"
           "                    (default 1, or the environment variable ERZFRONT_SCALE)\n"
           "  --help            show this help and end\n";
}

} // namespace app
