// The game's command line: what each option sets, what is refused, and the
// help listing every option.
#include "app/launch/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds tables of argument lists to the parser and compares the fields, or the refusal, that come
// back. The option tests call ParseCommandLine alone, while the scale test passes its result on to
// ChosenScale together with an environment text. The help test goes the other way and walks
// app::Options() to find each entry in HelpText(). The cases share no state, and most checks are
// non-fatal, so one bad row does not hide the rows after it.
TEST(CommandLine, OptionsSetTheirFields) {
    const struct {
        std::vector<std::string> Arguments;
        bool Help;
        const char* Record;
        const char* Replay;
        // Rows that leave out this last member expect an empty data folder.
        const char* Data = "";
    } cases[] = {
        {{}, false, "", ""},
        {{"--record", "game.sim"}, false, "game.sim", ""},
        {{"--replay", "-odd name"}, false, "", "-odd name"},
        {{"--help"}, true, "", ""},
        {{"--record", "a.sim", "--help"}, true, "a.sim", ""},
        {{"--data", "../mods/Übung", "--replay", "a.sim"}, false, "", "a.sim", "../mods/Übung"},
        {{"--data", "a", "--data", "/b"}, false, "", "", "/b"},
    };
    for (const auto& c : cases) {
        const app::CommandLine line = app::ParseCommandLine(c.Arguments);
        EXPECT_EQ(line.Help, c.Help);
        EXPECT_EQ(line.RecordFile, c.Record);
        EXPECT_EQ(line.ReplayFile, c.Replay);
        EXPECT_EQ(line.DataFolder, c.Data);
    }
}

TEST(CommandLine, RefusesUnknownOptionsMissingValuesAndBothModes) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Message;
    } cases[] = {
        {{"--recrod", "x"}, "unknown option: --recrod"},
        {{"game.sim"}, "unknown option: game.sim"},
        {{"--record"}, "--record needs a FILE"},
        {{"--replay", ""}, "--replay needs a FILE"},
        {{"--data"}, "--data needs a DIR"},
        {{"--data", ""}, "--data needs a DIR"},
        {{"--record", "a", "--replay", "b"}, "cannot be used together"},
    };
    for (const auto& c : cases) {
        try {
            app::ParseCommandLine(c.Arguments);
            // Reached only when nothing was thrown. It records a failure without leaving the loop,
            // and an exception of another type is not caught here and fails the test.
            ADD_FAILURE() << c.Message << ": accepted";
        } catch (const app::CommandLineError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST(CommandLine, HelpListsEveryOptionWithItsValue) {
    const std::string help = app::HelpText();
    for (const app::OptionHelp& option : app::Options()) {
        // Value has to be a real string, empty for an option without one, because its first
        // character is read.
        const std::string row = std::string(option.Name) +
                                (*option.Value != '\0' ? std::string(" ") + option.Value : "");
        // The two blanks in front and the one behind tie the match to a whole entry, so a longer
        // option or value that merely starts the same does not count.
        EXPECT_NE(help.find("  " + row + " "), std::string::npos) << row << " in\n" << help;
    }
}

TEST(CommandLine,
     TheScaleIsOneDigitFrom1To4TheOptionWinsOverTheEnvironmentAndNeitherLetsTheScreenPick) {
    const struct {
        std::vector<std::string> Arguments;
        const char* Environment; // ERZFRONT_SCALE; nullptr: unset
        int Scale;               // -1: refused
    } cases[] = {
        {{}, nullptr, app::PickScale},
        {{}, "", app::PickScale},
        {{}, "3", 3},
        {{"--scale", "2"}, nullptr, 2},
        {{"--scale", "4"}, nullptr, 4},
        {{"--scale", "1"}, "4", 1},
        {{"--scale", "2"}, "x", 2},
        {{"--scale", "2", "--scale", "3"}, nullptr, 3},
        {{}, "0", -1},
        {{}, "12", -1},
        {{"--scale", "0"}, nullptr, -1},
        {{"--scale", "5"}, nullptr, -1},
        {{"--scale", "02"}, nullptr, -1},
        {{"--scale", "+2"}, nullptr, -1},
        {{"--scale", " 2"}, nullptr, -1},
        {{"--scale", "2 "}, nullptr, -1},
        {{"--scale", "1.5"}, nullptr, -1},
        {{"--scale"}, nullptr, -1},
    };
    for (const auto& c : cases) {
        // Each word gets its own brackets so that a stray blank shows in a failure: "--scale", "2
        // " becomes [--scale][2 ].
        std::string name;
        for (const auto& word : c.Arguments) {
            name += "[" + word + "]";
        }
        name += c.Environment != nullptr ? std::string(" ERZFRONT_SCALE=") + c.Environment : "";
        // Any negative Scale takes the refusal branch, so the rows with app::PickScale are
        // compared only while that constant is not negative.
        if (c.Scale < 0) {
            // Parsing stands inside the macro as well, so a row passes whichever of the two calls
            // refuses it.
            EXPECT_THROW(app::ChosenScale(app::ParseCommandLine(c.Arguments), c.Environment),
                         app::CommandLineError)
                << name;
        } else {
            EXPECT_EQ(c.Scale, app::ChosenScale(app::ParseCommandLine(c.Arguments), c.Environment))
                << name;
        }
    }
}

} // namespace
