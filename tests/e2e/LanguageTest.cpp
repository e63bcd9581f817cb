// The real game in English on an X display: chosen by --language (which wins
// over ERZFRONT_LANGUAGE) or by the environment alone, its window shows the
// simulator's English picture; a language the game does not have ends it
// with status 2 and a message naming the ones it has.
#include "GameOnXvfb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e {
namespace {

// The second command button, which a selected worker robot fills with the
// power plant.
constexpr int Image6Left = 240;

class LanguageTest : public GameOnXvfb {
protected:
    // Worker robot 1 picked and the pointer over the power plant's button:
    // a name and a tooltip on screen; the window compared with the
    // simulator's in the language.
    void PicksTheRobotAsTheSimulatorShows(const std::string& language) {
        const auto robot = UnitInLevel(ReadText(m_folder.Path("lev1.dat")), "arrob", 1);
        ASSERT_TRUE(robot) << "the shipped level has no worker robot in slot 1";
        const std::string pick =
            std::to_string(robot->first + 15) + " " + std::to_string(robot->second + 15);
        StartGame();
        const auto main = WaitForMainWindow();
        ASSERT_TRUE(main);
        MoveOverPane(robot->first + 15, robot->second + 15);
        ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + pick + " "));
        m_x->Click();
        MoveOverButton(Image6Left);
        const platform::Bitmap expected =
            SimWindow("language " + language + "\nstart\nmove " + pick + "\nclick " + pick +
                      "\nhover Image6\nrun 1000\n");
        ParkPointer();
        EXPECT_TRUE(ShowsPicture(MainArea, expected)) << "in " << language;
    }
};

TEST_F(LanguageTest, TheOptionWinsOverTheEnvironment) {
    m_gameArguments = {"--language", "en"};
    m_extraEnvironment = {{"ERZFRONT_LANGUAGE", "de"}};
    PicksTheRobotAsTheSimulatorShows("en");
}

TEST_F(LanguageTest, TheEnvironmentAloneChoosesEnglish) {
    m_extraEnvironment = {{"ERZFRONT_LANGUAGE", "en"}};
    PicksTheRobotAsTheSimulatorShows("en");
}

// The pseudo-language's window is the simulator's, whose every text is in
// brackets: the window shows no text that bypassed the catalogue.
TEST_F(LanguageTest, ThePseudoLanguageShowsAsInTheSimulator) {
    m_gameArguments = {"--language", "qps"};
    PicksTheRobotAsTheSimulatorShows("qps");
}

TEST_F(LanguageTest, AnUnknownLanguageIsRefusedWithStatusTwoAndHelpNamesTheOption) {
    ExpectRefusals("ERZFRONT_LANGUAGE",
                   {
                       {{"--language", "fr"},
                        nullptr,
                        2,
                        "unknown language 'fr' in --language: give one of de, en"},
                       {{"--language"}, nullptr, 2, "--language needs a CODE"},
                       {{},
                        "english",
                        2,
                        "unknown language 'english' in ERZFRONT_LANGUAGE: give one of de, en"},
                       {{"--help"}, nullptr, 0, "ERZFRONT_LANGUAGE"},
                   });
}

} // namespace
} // namespace e2e
