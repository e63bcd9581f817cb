// The game in English through the simulator: the table's texts where the
// game reaches them (a selection, a tooltip, a missing file, a bad number in
// the level), German unchanged without a choice, and a language the game
// does not have refused naming the ones it has.
#include "app/launch/CommandLine.h"
#include "support/Program.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

using testsupport::SimFolder;

namespace {

// Plays short scripts through the simulator in a temporary folder and compares the labels and
// error texts of its dumps with the wording each language should give. A level is written before
// the run, and a picture is removed between runs to provoke an error message. One test starts the
// simulator as a separate program to set its option against the script's own line, and the last
// calls the language choice and the parser directly. Checks that guard an index into the dumps or
// errors are fatal, since the lines after them read that element.
const std::string HeadquartersLevel =
    testsupport::LevelText({"2000", "2000", "hq", "1", "100", "100"});

// One row of expected wording: Label1 is read after the click that selects the building, Label3
// while the pointer rests on Image3, and Error after a picture was taken away.
struct ShownCase {
    const char* Language; // the script's language line; empty for none
    const char* Label1;
    const char* Label3;
    const char* Error;
};

TEST(Language, TheScriptsLanguageLineShowsTheGameInIt) {
    const ShownCase cases[] = {
        {"", "Hauptquartier", "Arbeitsroboter (Energie:150 Metall:100)",
         "Datei boden.bmp kann nicht geöffnet werden."},
        {"de", "Hauptquartier", "Arbeitsroboter (Energie:150 Metall:100)",
         "Datei boden.bmp kann nicht geöffnet werden."},
        {"en", "Headquarters", "Worker Robot (Energy:150 Metal:100)",
         "Cannot open file boden.bmp."},
    };
    for (const ShownCase& c : cases) {
        SimFolder folder;
        folder.Write("lev1.dat", HeadquartersLevel);
        // An empty Language adds no line at all, which tests the default rather than an empty
        // code. For "en" the script starts with "language en" and then "start".
        const std::string line = *c.Language ? std::string("language ") + c.Language + "\n" : "";
        // The level puts hq at 100, 100, and the click at 115, 115 lands 15 further in on both
        // axes. The hover comes after it because Label3 is expected to describe what the selection
        // offers.
        const auto result = folder.Run(line + "start\nclick 115 115\nhover Image3\ndump\n");
        ASSERT_EQ(0, result.ExitCode) << c.Language << ": " << result.Err;
        const auto& dump = result.Last();
        EXPECT_EQ(c.Label1, dump["labels"]["Label1"].Str()) << c.Language;
        EXPECT_EQ(c.Label3, dump["labels"]["Label3"].Str()) << c.Language;
        // A picture missing: the error box's words.
        folder.Remove("boden.bmp");
        // The second run uses the same folder and level, now without the picture. Its exit status
        // is not checked, only the first error it reports.
        const auto missing = folder.Run(line + "start\ndump\n");
        ASSERT_FALSE(missing.Last()["errors"].Items().empty()) << c.Language;
        EXPECT_EQ(c.Error, missing.Last()["errors"][0].Str()) << c.Language;
    }
}

// Every text in brackets: one the game shows without them did not go
// through the catalogue. Numbers and file names are no texts of the game.
TEST(Language, ThePseudoLanguageShowsEveryTextInBrackets) {
    SimFolder folder;
    folder.Write("lev1.dat", testsupport::LevelText({"2000", "2000", "hq", "1", "100", "100",
                                                     "arrob", "1", "200", "100"}));
    // The two dumps split the script: the first is taken with the headquarters selected and a
    // robot in production, the second after the click on the robot placed at 200, 100.
    const auto result = folder.Run("language qps\nstart\n"
                                   "click 115 115\npress Image3\nhover Image3\ntimer1 37\ndump\n"
                                   "click 215 115\nhover Image6\ndump\n");
    ASSERT_EQ(0, result.ExitCode) << result.Err;
    const auto& producing = result.Dumps[0];
    EXPECT_EQ("[Hauptquartier]", producing["labels"]["Label1"].Str());
    const std::string progress = producing["labels"]["Label2"].Str();
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // text begins with the bracketed name.
    EXPECT_EQ(0u, progress.rfind("[Arbeitsroboter: ]", 0)) << progress;
    // The last " %" must sit two characters before the end. The number between name and sign is
    // left open, since it depends on how far production has come.
    EXPECT_EQ(progress.size() - 2, progress.rfind(" %")) << progress;
    EXPECT_EQ("[Arbeitsroboter (Energie:150 Metall:100)]", producing["labels"]["Label3"].Str());
    const auto& robot = result.Dumps[1];
    EXPECT_EQ("[Arbeitsroboter]", robot["labels"]["Label1"].Str());
    EXPECT_EQ("[Kraftwerk(Metall:400)]", robot["labels"]["Label3"].Str());
    folder.Remove("mauer.bmp");
    const auto missing = folder.Run("language qps\nstart\ndump\n");
    ASSERT_FALSE(missing.Last()["errors"].Items().empty()) << missing.Out;
    // The full stop is expected outside the brackets, unlike the labels above, where the closing
    // bracket ends the text.
    EXPECT_EQ("[Datei mauer.bmp kann nicht geöffnet werden].", missing.Last()["errors"][0].Str());
}

TEST(Language, ABadNumberInTheLevelIsToldInEnglish) {
    SimFolder folder;
    // "zwei" takes the place of the first 2000 in the other levels, so reading the very first
    // number fails.
    folder.Write("lev1.dat", testsupport::LevelText({"zwei", "2000"}));
    const auto result = folder.Run("language en\nstart\ndump\n");
    ASSERT_FALSE(result.Last()["errors"].Items().empty()) << result.Out;
    EXPECT_EQ("'zwei' is not a valid integer value.", result.Last()["errors"][0].Str());
}

TEST(Language, AnUnknownOrLateLanguageStopsTheScriptNamingTheCodes) {
    SimFolder folder;
    // The three scripts are an unknown code, a language line after start, and a language line
    // without a code.
    for (const char* script : {"language fr\nstart\n", "start\nlanguage en\n", "language\n"}) {
        const auto result = folder.Run(script);
        EXPECT_EQ(2, result.ExitCode) << script;
        EXPECT_TRUE(result.Dumps.empty()) << script;
    }
    const auto unknown = folder.Run("language fr\nstart\n");
    EXPECT_NE(unknown.Err.find("de, en"), std::string::npos) << unknown.Err;
}

// erzfront-sim --language: the player's choice wins over the script's line;
// a code the game does not have ends the run with status 2 before any line.
TEST(Language, TheSimulatorsOptionWinsOverTheScriptsLine) {
    SimFolder folder;
    folder.Write("lev1.dat", HeadquartersLevel);
    // The script asks for German, so the "en" row can pass only if the option overrides it.
    folder.Write("game.sim", "language de\nstart\nclick 115 115\ndump\n");
    const struct {
        const char* Code;
        int Status;
        const char* Label1;
    } cases[] = {{"en", 0, "Headquarters"}, {"de", 0, "Hauptquartier"}, {"fr", 2, ""}};
    for (const auto& c : cases) {
        testsupport::ProgramCall sim;
        // The first argument is the program itself, and game.sim is found through the working
        // folder set below.
        sim.Arguments = {ERZFRONT_SIM, "--language", c.Code, "game.sim"};
        sim.WorkingDir = folder.Path();
        sim.Output = folder.Path("out.txt");
        sim.Errors = folder.Path("err.txt");
        EXPECT_EQ(c.Status, testsupport::RunProgram(sim)) << c.Code;
        const std::string out = testsupport::ReadText(folder.Path("out.txt"));
        if (c.Status == 0) {
            EXPECT_NE(out.find(std::string("\"Label1\":\"") + c.Label1 + "\""), std::string::npos)
                << c.Code << ": " << out;
        } else {
            // The script contains a dump, so empty output shows that the refused run never got
            // that far.
            EXPECT_EQ("", out);
            EXPECT_NE(testsupport::ReadText(folder.Path("err.txt")).find("de, en"),
                      std::string::npos);
        }
    }
}

TEST(Language, TheOptionWinsOverTheEnvironmentAndAnUnknownCodeNamesTheCodes) {
    // value_or turns a missing choice into an empty text, which fails the comparison instead of
    // throwing.
    EXPECT_EQ("en", app::ChosenLanguage(std::string("en"), "de").value_or(""));
    EXPECT_EQ("en", app::ChosenLanguage(std::nullopt, "en").value_or(""));
    // An empty variable counts like an unset one: both leave the choice open.
    EXPECT_FALSE(app::ChosenLanguage(std::nullopt, "").has_value());
    EXPECT_FALSE(app::ChosenLanguage(std::nullopt, nullptr).has_value());
    // In the first pair a bad option is refused although the environment holds a valid code, so
    // there is no falling back. In the second the environment alone is at fault.
    for (const auto& [option, environment] :
         {std::pair<std::optional<std::string>, const char*>{std::string("fr"), "en"},
          {std::nullopt, "english"}}) {
        try {
            app::ChosenLanguage(option, environment);
            // The environment text is used here only when there is no option; it is not null in
            // either row.
            ADD_FAILURE() << "accepted " << option.value_or(environment);
        } catch (const app::CommandLineError& error) {
            EXPECT_NE(std::string(error.what()).find("de, en"), std::string::npos) << error.what();
        }
    }
    // The parser already refuses an unknown code by itself, before any choice against the
    // environment is made.
    EXPECT_THROW(app::ParseCommandLine({"--language", "xx"}), app::CommandLineError);
    EXPECT_EQ("en", app::ParseCommandLine({"--language", "en"}).Language.value_or(""));
    EXPECT_NE(app::HelpText().find("--language"), std::string::npos);
    EXPECT_NE(app::HelpText().find("ERZFRONT_LANGUAGE"), std::string::npos);
}

} // namespace
