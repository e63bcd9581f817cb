// The script language's one vocabulary, read and written by the one parser:
// every word of every table survives a round trip through the recorder's
// writing and the reader's parsing, and the parser places each line where it
// may stand.
#include "app/script/ScriptParser.h"
#include "app/script/ScriptVocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::ScriptCommand;
using app::Verb;

// Parses the line as it would stand after `start` (or before it, for `early`).
ScriptCommand ReadBack(const std::string& line, bool early) {
    app::ScriptParser parser;
    if (!early) {
        parser.Read("start");
    }
    const auto command = parser.Read(line);
    if (!command) {
        throw std::runtime_error("no command read from " + line);
    }
    return *command;
}

// Writes the command, reads the line back, and checks that it reads as the command.
void ExpectRoundTrip(const ScriptCommand& command) {
    const std::string line = app::FormatCommand(command);
    ScriptCommand read(Verb::Dump);
    try {
        read = ReadBack(line, command.Early);
    } catch (const std::exception& error) {
        ADD_FAILURE() << line << ": " << error.what();
        return;
    }
    EXPECT_EQ(app::FormatCommand(read), line);
    EXPECT_TRUE(read == command) << line << ": reads back as another command";
}

TEST(ScriptLanguage, EveryWordOfTheVocabularyRoundTrips) {
    std::vector<ScriptCommand> commands;
    for (const auto& timer : app::TimerWords) {
        ScriptCommand tick(Verb::Tick);
        tick.Timer = timer.Timer;
        commands.push_back(tick);
    }
    for (const auto& button : app::ButtonWords) {
        for (const auto shift : {platform::ShiftState::None, platform::ShiftState::Shift}) {
            ScriptCommand click(Verb::Click);
            click.X = -7;
            click.Y = 2147483647;
            click.Button = button.Button;
            click.Shift = shift;
            commands.push_back(click);
        }
        for (const auto name : app::CommandButtonNames) {
            ScriptCommand press(Verb::Press);
            press.Name = std::string(name);
            press.Button = button.Button;
            commands.push_back(press);
        }
    }
    for (const auto name : app::CommandButtonNames) {
        ScriptCommand hover(Verb::Hover);
        hover.Name = std::string(name);
        commands.push_back(hover);
    }
    for (const auto name : app::OtherHoverNames) {
        ScriptCommand hover(Verb::Hover);
        hover.Name = std::string(name);
        commands.push_back(hover);
    }
    for (const auto& key : app::KeyNames) {
        ScriptCommand press(Verb::Key);
        press.Key = key.Code;
        commands.push_back(press);
    }
    for (const int code : {0, 65, app::MaxKeyCode}) {
        ScriptCommand press(Verb::Key);
        press.Key = code;
        commands.push_back(press);
    }
    for (const auto& snap : app::SnapWords) {
        ScriptCommand shot(Verb::Snap);
        shot.Snap = snap.Target;
        shot.Name = "shot.bmp";
        commands.push_back(shot);
    }
    ScriptCommand paint(Verb::Paint);
    commands.push_back(paint);
    paint.Area = platform::Rect{1, 2, 30, 40};
    commands.push_back(paint);
    ScriptCommand move(Verb::Move);
    move.X = 792;
    move.Y = 445;
    commands.push_back(move);
    ScriptCommand ticks(Verb::Tick);
    ticks.Timer = app::TimerId::Timer2;
    ticks.Count = 50;
    commands.push_back(ticks);
    ScriptCommand run(Verb::Run);
    run.Count = 2500;
    commands.push_back(run);
    commands.push_back(ScriptCommand(Verb::Dump));

    for (const ScriptCommand& command : commands) {
        ExpectRoundTrip(command);
        // Every tick and input may also be held back for the start-up.
        if (command.Kind != Verb::Snap && command.Kind != Verb::Dump && command.Kind != Verb::Run) {
            ScriptCommand early = command;
            early.Early = true;
            ExpectRoundTrip(early);
        }
    }
}

TEST(ScriptLanguage, SetUpCommandsRoundTripBeforeStart) {
    ScriptCommand screen(Verb::Screen);
    screen.Screen = {1600, 1200};
    ScriptCommand seed(Verb::Seed);
    seed.Seed = 0x80000005u; // written with the same bits as a signed number
    ScriptCommand language(Verb::Language);
    language.Name = "en";
    for (const ScriptCommand& command : {screen, seed, language}) {
        app::ScriptParser parser;
        const std::string line = app::FormatCommand(command);
        const auto read = parser.Read(line);
        ASSERT_TRUE(read.has_value()) << line;
        EXPECT_EQ(app::FormatCommand(*read), line);
        EXPECT_TRUE(*read == command) << line << ": reads back as another command";
    }
    EXPECT_EQ(app::FormatCommand(seed), "seed -2147483643");
}

struct PlaceCase {
    const char* Script;
    const char* Error; // the last line's error; empty: every line reads
};

TEST(ScriptLanguage, ParserPlacesEachLineWhereItMayStand) {
    const PlaceCase cases[] = {
        {"screen 800 600\nseed 3\nearly timer1\nstart\ndump", ""},
        {"# a comment\n\n   \nstart", ""},
        {"dump", "dump needs start first"},
        {"frob", "unknown command: frob"},
        {"start\nstart", "start may come only once"},
        {"start\nscreen 800 600", "screen must come before start"},
        {"start\nearly timer1", "early must come before start"},
        {"early run 5", "early takes a tick or an input, not run"},
        {"early frob", "early takes a tick or an input, not frob"},
        {"early click 5", "wrong number of arguments for click"},
        {"start\nseed 9", ""},
        {"start\nkey 256", "number out of range: 256"},
        {"start\nkey +5", "not a decimal number: +5"},
        {"start\nclick 1 2 shift right", "expected shift, not right"},
        {"start\npress Image4", "not a command button: Image4"},
        {"start\nhover Image1", "cannot hover over Image1"},
        {"start\nsnap screen x.bmp", "snap takes world, window or backdrop, not screen"},
        {"screen 0 5", "number out of range: 0"},
    };
    for (const PlaceCase& c : cases) {
        app::ScriptParser parser;
        std::string error;
        for (const std::string& line : [&] {
                 std::vector<std::string> lines;
                 std::string text = c.Script;
                 for (std::size_t at; (at = text.find('\n')) != std::string::npos;) {
                     lines.push_back(text.substr(0, at));
                     text.erase(0, at + 1);
                 }
                 lines.push_back(text);
                 return lines;
             }()) {
            try {
                parser.Read(line);
            } catch (const app::ScriptError& e) {
                error = e.Text();
                break;
            }
        }
        EXPECT_EQ(error, c.Error) << c.Script;
    }
}

} // namespace
