// The game's command line: the options it takes, their help text, and the
// parsed result.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// An option the game does not know, or one without its value.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct CommandLine {
    bool Help = false;
    std::string RecordFile;   // empty: no recording
    std::string ReplayFile;   // empty: a live game
    bool Continue = false;    // --continue: go on with a kept game
    std::string ContinueFile; // --continue FILE; empty: the newest kept game
    std::string DataFolder;   // --data; empty: none
    std::optional<int> Scale; // --scale; none: ERZFRONT_SCALE, else the screen picks
    // --language; none: ERZFRONT_LANGUAGE, else a recording's, else German.
    std::optional<std::string> Language;
};

// How many screen pixels wide and high each pixel of the game's picture is.
constexpr int MinScale = 1;
// No scale was given: the screen picks one.
constexpr int PickScale = 0;

// One row of --help: the option, the name of its value (empty for none), what it does.
struct OptionHelp {
    const char* Name;
    const char* Value;
    const char* Text;
    // The value may be left out (it is then shown in brackets).
    bool ValueOptional = false;
};

// Every option, in the order --help lists them.
const std::vector<OptionHelp>& Options();

// Reads the arguments after the program's name; throws CommandLineError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// Where the game looks for its level and pictures, as a paragraph of plain
// text (lines of at most 79 characters) for --help and the manual page.
const char* DataSearchText();

// Where the games are kept and how one is continued, as a paragraph like
// DataSearchText.
const char* KeptGamesText();

// The text --help prints: usage, where the data is looked for, and one line
// for each option.
std::string HelpText();

// A scale written as one digit from 1 to 4, nothing else; throws
// CommandLineError naming where it came from and the text.
int ParseScale(const std::string& text, const std::string& source);

// The scale to show the game at: --scale when given, else the value of
// ERZFRONT_SCALE (environment; nullptr or empty when unset), else PickScale.
int ChosenScale(const CommandLine& line, const char* environment);

// The language the player chose: --language when given, else the value of
// ERZFRONT_LANGUAGE (nullptr or empty when unset); nothing when neither, so
// that a recording's language or German follows. Throws CommandLineError
// naming the codes for a code the game does not have.
std::optional<std::string> ChosenLanguage(const std::optional<std::string>& option,
                                          const char* environment);

} // namespace app
