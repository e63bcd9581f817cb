/*
 * Turns the program's arguments into a checked set of choices and writes the help text, both from
 * one table of options. The parser looks each word up in that table to learn whether a value
 * follows, stores the value, and rejects combinations that contradict each other once all words
 * are read. Scale and language are settled in a second step, where the environment variable counts
 * only if the option was not given. Every refusal is a CommandLineError that names the option or
 * variable at fault.
 */
#include "app/launch/CommandLine.h"

#include "app/texts/Language.h"
#include "platform/Backend.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// The codes come from the catalogues compiled in: a new one is named here too.
const std::string& LanguageHelp() {
    // Static because the option table keeps only a pointer to these characters, so the string must
    // live as long as the table and never change.
    static const std::string text =
        "show the game's texts in CODE, one of " + LanguageList() +
        " (de, German, is the default); default the environment variable ERZFRONT_LANGUAGE, "
        "else the language a replayed or continued recording was shown in";
    return text;
}

} // namespace

// Built on the first call and kept, so the parser's iterators into it stay valid. A new row also
// needs a branch in ParseCommandLine, or the option is accepted and has no effect.
const std::vector<OptionHelp>& Options() {
    static const std::vector<OptionHelp> options{
        {"--record", "FILE",
         "write the game as it is played to FILE, a script erzfront-sim replays"},
        {"--replay", "FILE", "play the script in FILE back in the window, then go on live"},
        {"--continue", "[FILE]",
         "go on with the game played last (or the recording in FILE) where it stood", true},
        {"--data", "DIR",
         "take lev1.dat and the pictures from DIR when the working folder has no lev1.dat"},
        {"--scale", "N",
         "show every pixel of the game as an N x N block, N from 1 to 4 (default 1, or "
         "the environment variable ERZFRONT_SCALE)"},
        {"--language", "CODE", LanguageHelp().c_str()},
        {"--help", "", "show this help and end"},
    };
    return options;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // Words are read left to right and a repeated option overwrites its earlier value: after
    // `--continue a --continue`, ContinueFile is empty again.
    CommandLine result;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        const auto& options = Options();
        const auto option = std::find_if(options.begin(), options.end(),
                                         [&](const OptionHelp& o) { return word == o.Name; });
        if (option == options.end()) {
            throw CommandLineError("unknown option: " + word);
        }
        std::string value;
        if (option->ValueOptional) {
            // Taken when the next word is no option: `--continue --scale 2` continues the newest.
            if (i + 1 < arguments.size() && arguments[i + 1].rfind("--", 0) != 0) {
                // An empty word must not pass as a value, since an empty ContinueFile stands for
                // the newest kept game.
                if (arguments[i + 1].empty()) {
                    throw CommandLineError(word + " needs a FILE when one is given");
                }
                value = arguments[++i];
            }
        } else if (*option->Value != '\0') {
            // A required value is taken even if it begins with two dashes: `--record --scale`
            // records to a file named --scale.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                throw CommandLineError(word + " needs a " + option->Value);
            }
            value = arguments[++i];
        }
        if (word == "--help") {
            // Reading goes on after this, so a wrong word later in the line still throws.
            result.Help = true;
        } else if (word == "--record") {
            result.RecordFile = value;
        } else if (word == "--replay") {
            result.ReplayFile = value;
        } else if (word == "--continue") {
            result.Continue = true;
            result.ContinueFile = value;
        } else if (word == "--data") {
            result.DataFolder = value;
        } else if (word == "--scale") {
            result.Scale = ParseScale(value, "--scale");
        } else if (word == "--language") {
            result.Language = value;
            // Called only for its check, so an unknown code fails here; the nullptr keeps the
            // environment out of it.
            ChosenLanguage(result.Language, nullptr);
        }
    }
    // Testing for an empty name is enough, as the loop refuses these options without a value.
    if (!result.RecordFile.empty() && !result.ReplayFile.empty()) {
        throw CommandLineError("--record and --replay cannot be used together");
    }
    // A continued game is kept already; a replay is a game of its own.
    for (const auto& [given, name] : {std::pair{!result.RecordFile.empty(), "--record"},
                                      std::pair{!result.ReplayFile.empty(), "--replay"}}) {
        if (result.Continue && given) {
            throw CommandLineError(std::string("--continue and ") + name +
                                   " cannot be used together");
        }
    }
    return result;
}

const char* DataSearchText() {
    return "The game opens its level, lev1.dat, and its pictures in the working folder\n"
           "when that holds lev1.dat. Otherwise it uses the first of these folders that\n"
           "holds lev1.dat: the one given by --data, data/ beside the program, and\n"
           "../share/erzfront from the program's folder (/usr/share/erzfront for\n"
           "/usr/games/erzfront or /usr/bin/erzfront). File names given with --record,\n"
           "--replay and --continue are those of the folder the game was started in.\n";
}

const char* KeptGamesText() {
    return "Every game is kept while it is played, as a recording in the player's state\n"
           "folder: $XDG_STATE_HOME/erzfront, else ~/.local/state/erzfront (on Windows\n"
           "%LOCALAPPDATA%\\Erzfront). The five played last are kept, each named by the\n"
           "time it began. --continue replays the one played last at full speed and\n"
           "goes on with it; while a game runs, it holds its kept game, and a second\n"
           "--continue says so and ends. --continue FILE goes on with that recording as\n"
           "a new kept game.\n";
}

std::string HelpText() {
    std::string text = "usage: erzfront [OPTION]...\n"
                       "Plays Erzfront, a real-time strategy game.\n\n";
    text += DataSearchText();
    text += "\n";
    text += KeptGamesText();
    text += "\n";
    for (const OptionHelp& option : Options()) {
        std::string left = std::string("  ") + option.Name;
        if (*option.Value != '\0') {
            left += std::string(" ") + option.Value;
        }
        // Pads the left column to 20 characters but leaves at least two blanks: `--record FILE`
        // with its indent takes 15 and is filled to 20, while `--continue [FILE]` takes 19 and
        // grows to 21.
        left.resize(std::max<std::size_t>(left.size() + 2, 20), ' ');
        text += left + option.Text + "\n";
    }
    return text;
}

int ParseScale(const std::string& text, const std::string& source) {
    // One digit: no sign, blank, leading zero or second number slips through.
    if (text.size() != 1 || text[0] < '0' + MinScale || text[0] > '0' + platform::MaxScale) {
        throw CommandLineError("invalid scale '" + text + "' in " + source +
                               ": give a whole number from " + std::to_string(MinScale) + " to " +
                               std::to_string(platform::MaxScale));
    }
    return text[0] - '0';
}

// The option was checked while parsing; a bad ERZFRONT_SCALE throws only when no --scale overrides
// it.
int ChosenScale(const CommandLine& line, const char* environment) {
    if (line.Scale) {
        return *line.Scale;
    }
    if (environment != nullptr && *environment != '\0') {
        return ParseScale(environment, "ERZFRONT_SCALE");
    }
    // This 0 lies below MinScale, so it cannot be confused with a scale ParseScale returned.
    return PickScale;
}

std::optional<std::string> ChosenLanguage(const std::optional<std::string>& option,
                                          const char* environment) {
    std::optional<std::string> chosen = option;
    std::string source = "--language";
    if (!chosen && environment != nullptr && *environment != '\0') {
        chosen = environment;
        source = "ERZFRONT_LANGUAGE";
    }
    // Checks whichever source won, so a wrong ERZFRONT_LANGUAGE goes unnoticed when the option is
    // given.
    if (chosen && !IsLanguage(*chosen)) {
        throw CommandLineError("unknown language '" + *chosen + "' in " + source +
                               ": give one of " + LanguageList());
    }
    return chosen;
}

} // namespace app
