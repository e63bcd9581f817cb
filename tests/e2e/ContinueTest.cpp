// Continuing a game in the real window: a game played, killed at once
// (kill -9) and started again with --continue shows the window the simulator
// makes of its kept file, goes on in that same file, and that file replays to
// the state the continued game stood in; a start that has nothing sound to
// continue says why and plays, losing nothing of the player's; the backdrop
// of a continued game shows the stars it drew while being restored.
#include "GameOnXvfb.h"

#include "Deadline.h"
#include "PictureDiff.h"

#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <thread>

namespace e2e {
namespace {

// The second command button: the power plant for a selected worker robot.
constexpr int Image6Left = 240;
const std::string BoxTitle = "erzfront";

class ContinueTest : public GameOnXvfb {
protected:
    ContinueTest() { m_extraEnvironment.emplace_back("XDG_STATE_HOME", m_folder.Path("state")); }

    // The games kept in the state folder, by name.
    std::vector<std::filesystem::path> Kept() const {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (std::filesystem::directory_iterator it(m_folder.Path("state") / "erzfront", error),
             end;
             !error && it != end; it.increment(error)) {
            files.push_back(it->path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // The one game kept in this test.
    std::string KeptText() const {
        const auto files = Kept();
        return files.size() == 1 ? ReadText(files.front()) : std::string();
    }

    void StartWith(std::vector<std::string> arguments) {
        m_gameArguments = std::move(arguments);
        StartGame();
    }
};

TEST_F(ContinueTest, AKilledGameComesBackAsItsKeptFileAndGoesOnInIt) {
    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    // Worker robot 1 at (150, 62) buys a power plant and places it at (200, 62);
    // the view is scrolled.
    MoveOverPane(165, 77);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 165 77 "));
    m_x->Click();
    MoveOverButton(Image6Left);
    m_x->Click();
    MoveOverPane(200, 62);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 200 62 "));
    m_x->Click();
    // Once the plant stands (the kept game says so), the view is scrolled.
    ASSERT_TRUE(WaitUntil(
        [&] {
            const testsupport::SimResult now = RunSim(KeptText() + "dump\n");
            return !now.Dumps.empty() && now.Last()["counts"]["buildings"].Int() == 2;
        },
        std::chrono::seconds(120)))
        << "the plant was never built:\n"
        << KeptText();
    ASSERT_TRUE(HasKeyboardFocus(main->Id));
    m_x->PressKey("Left");
    ASSERT_TRUE(WaitUntil([&] { return KeptText().find("key Left\n") != std::string::npos; }))
        << "the kept file never got the key";
    // Nothing moves now but the plant's income every 2.5 s: killed right
    // after one, the continued game shows the kept picture a good while.
    ParkPointer();
    platform::Bitmap still;
    ASSERT_TRUE(WaitUntil([&] {
        still = m_x->Capture(MainArea);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return m_x->Capture(MainArea) == still;
    }));
    ASSERT_TRUE(WaitUntil([&] { return !(m_x->Capture(MainArea) == still); })) << "no income came";
    kill(m_game->Pid(), SIGKILL);
    m_game->WaitForExit();
    // The X server closes the killed game's windows in its own time.
    ASSERT_TRUE(WaitUntil([&] { return !m_x->IsShown(main->Id); }))
        << "the killed game's window stays";

    const std::string kept = KeptText();
    ASSERT_EQ(Kept().size(), 1u);
    const std::filesystem::path file = Kept().front();
    ASSERT_EQ(kept.rfind("# erzfront recording of version ", 0), 0u) << kept;

    StartWith({"--continue"});
    const auto continued = WaitForMainWindow();
    ASSERT_TRUE(continued);
    // The game goes on at once: the window shows the simulator's picture of
    // the kept file as it stands whenever the game is stopped.
    StopWhereTheFileShowsTheWindow([&] { return ReadText(file); }, Then::Now, Afterwards::Resume);

    // Once the game answers the pointer it has taken the keys too.
    MoveOverPane(40, 30);
    ASSERT_TRUE(TitleBecomes(continued->Id, "-10 0 40 30 "));
    ASSERT_TRUE(HasKeyboardFocus(continued->Id));
    m_x->PressKey("Right");
    ASSERT_TRUE(WaitUntil([&] { return KeptText().find("key Right\n") != std::string::npos; }))
        << "the continued game never got the key";
    // Killed at a still moment, its file replays to the window it showed.
    const std::string goneOn = StopWhereTheFileShowsTheWindow([&] { return ReadText(file); }).File;
    EXPECT_EQ(Kept().size(), 1u) << "the game went on in a new file";
    ASSERT_EQ(goneOn.substr(0, kept.rfind('\n') + 1), kept.substr(0, kept.rfind('\n') + 1))
        << "the kept lines changed";
    EXPECT_NE(goneOn.find("key Right\n", kept.size()), std::string::npos);
    const testsupport::SimResult replay = RunSim(goneOn + "dump\n");
    EXPECT_EQ(replay.Err.find("state differs"), std::string::npos) << replay.Err;
}

// How often the text holds the line.
std::size_t LinesLike(const std::string& text, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
        count += at == 0 || text[at - 1] == '\n' ? 1 : 0;
    }
    return count;
}

// "Weiterspielen" chosen while the game is up: the second start says so and
// ends, touching no file, and the running game's file holds its lines alone.
TEST_F(ContinueTest, ContinueWhileTheGameRunsSaysSoAndTheRunningGameKeepsItsFileAlone) {
    StartGame();
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    ASSERT_TRUE(WaitUntil([&] { return LinesLike(KeptText(), "start\n") == 1; }))
        << "the running game's file never got its start";
    const std::filesystem::path file = Kept().front();

    for (int i = 0; i < 2; ++i) {
        const auto second = StartAnotherGame({"--continue"}, {}, "second.log");
        // Its output goes to a file, as from the application menu: the
        // player sees the words in a box.
        const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
        ASSERT_TRUE(box) << "no box says the game runs already: " << second->Output();
        // Closed as a window manager's close button does.
        m_x->RequestClose(box->Id);
        const std::optional<int> status = second->WaitForExit();
        EXPECT_EQ(status, std::optional<int>(0)) << second->Output();
        EXPECT_NE(second->Output().find("Das Spiel l\xC3\xA4uft schon."), std::string::npos)
            << second->Output();
    }
    EXPECT_EQ(Kept(), std::vector<std::filesystem::path>{file}) << "a second start made a file";

    // The running game goes on writing its own lines, one header, one start.
    MoveOverPane(40, 30);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 40 30 "));
    ASSERT_TRUE(HasKeyboardFocus(main->Id));
    m_x->PressKey("Left");
    ASSERT_TRUE(WaitUntil([&] { return ReadText(file).find("key Left\n") != std::string::npos; }))
        << "the running game never kept the key";
    const std::string text = ReadText(file);
    EXPECT_EQ(LinesLike(text, "# erzfront recording"), 1u) << text;
    EXPECT_EQ(LinesLike(text, "start\n"), 1u) << text;
}

// A start whose window system does not answer keeps nothing and deletes
// nothing: not the kept games, not a recording it was asked to replace.
TEST_F(ContinueTest, StartsWithNoDisplayKeepAndDeleteNothing) {
    const std::string recording = "# erzfront recording of version 1.0, a day\n"
                                  "screen 1024 768\nseed 3\nstart\ntimer1\n";
    std::filesystem::create_directories(m_folder.Path("state") / "erzfront");
    for (int i = 1; i <= 5; ++i) {
        m_folder.Write("state/erzfront/2026-01-0" + std::to_string(i) + "_10-00-00.sim",
                       recording + "# kept " + std::to_string(i) + "\n");
    }
    m_folder.Write("mine.sim", recording);
    const auto contents = [this] {
        std::map<std::string, std::string> files{{"mine.sim", ReadText(m_folder.Path("mine.sim"))}};
        for (const auto& entry :
             std::filesystem::directory_iterator(m_folder.Path("state") / "erzfront")) {
            files[entry.path().filename().string()] = ReadText(entry.path());
        }
        return files;
    };
    const auto before = contents();
    const std::vector<std::string> starts[] = {
        {}, {"--continue"}, {"--record", "mine.sim"}, {"--continue", "mine.sim"}, {}, {},
    };
    for (const auto& arguments : starts) {
        // A display that names no server.
        const auto start = StartAnotherGame(arguments, {{"DISPLAY", ":9999"}}, "nodisplay.log");
        const std::optional<int> status = start->WaitForExit();
        EXPECT_TRUE(status && *status != 0) << "started without a display: " << start->Output();
    }
    EXPECT_EQ(contents(), before);
}

// The backdrop's stars are drawn while the game is restored, with nothing on
// screen yet; showing the windows must not paint them over.
TEST_F(ContinueTest, AContinuedGameShowsTheStarsOfItsBackdrop) {
    const std::string recording = "# erzfront recording of version 1.0, a day\n"
                                  "screen 1024 768\nseed 5\nstart\nrun 1000\n";
    RunSim(recording + "snap backdrop sim-backdrop.bmp\n");
    const platform::Bitmap backdrop = m_folder.ReadBitmap("sim-backdrop.bmp");
    ASSERT_EQ(backdrop.Width(), ScreenWidth);
    ASSERT_EQ(backdrop.Height(), ScreenHeight);
    std::filesystem::create_directories(m_folder.Path("state") / "erzfront");
    m_folder.Write("state/erzfront/2026-01-01_10-00-00.sim", recording);

    StartWith({"--continue"});
    ASSERT_TRUE(WaitForMainWindow());
    ParkPointer();
    // The screen around the main window, which covers the rest of the backdrop.
    const platform::Rect around[] = {
        {0, 0, ScreenWidth, MainArea.Top},
        {0, MainArea.Bottom, ScreenWidth, ScreenHeight},
        {0, MainArea.Top, MainArea.Left, MainArea.Bottom},
        {MainArea.Right, MainArea.Top, ScreenWidth, MainArea.Bottom},
    };
    int stars = 0;
    for (const platform::Rect& area : around) {
        platform::Bitmap part(area.Width(), area.Height());
        platform::Canvas(part).CopyRect(part.Bounds(), backdrop, area);
        for (int y = 0; y < part.Height(); ++y) {
            for (int x = 0; x < part.Width(); ++x) {
                stars += part.Pixel(x, y) != platform::colors::Black ? 1 : 0;
            }
        }
        EXPECT_TRUE(ShowsPicture(area, part)) << "the backdrop around the main window";
    }
    EXPECT_GT(stars, 0) << "the kept game's backdrop has no stars outside the main window";
}

TEST_F(ContinueTest, WhatCannotBeContinuedAsItWasIsToldAndTheGameRunsWithNothingLost) {
    const std::string recording = "# erzfront recording of version 1.0, a day\n"
                                  "# data lev1.dat 3 00000000\n"
                                  "screen 1024 768\nseed 3\nstart\nkey Left\ntimer1 20\n";
    const struct {
        const char* What;
        std::optional<std::string> Kept; // none: nothing kept
        bool Box;                        // a note in the error box
    } cases[] = {
        {"none kept", std::nullopt, false},
        {"an empty kept file", "", false},
        {"cut in its last line, made on another lev1.dat", recording + "timer2 1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove_all(m_folder.Path("state"));
        const std::filesystem::path folder = m_folder.Path("state") / "erzfront";
        const std::filesystem::path file = folder / "2026-01-01_10-00-00.sim";
        if (c.Kept) {
            std::filesystem::create_directories(folder);
            m_folder.Write("state/erzfront/2026-01-01_10-00-00.sim", *c.Kept);
        }
        StartWith({"--continue"});
        if (c.Box) {
            const auto box =
                m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
            ASSERT_TRUE(box) << "no note in the error box";
            ASSERT_TRUE(HasKeyboardFocus(box->Id));
            m_x->PressKey("Return");
        }
        ASSERT_TRUE(WaitForMainWindow());
        ParkPointer();
        if (c.Box) {
            // Continued all the same: the view stands where the kept game scrolled it.
            EXPECT_TRUE(ShowsPicture(MainArea, SimWindow(recording)));
        } else {
            EXPECT_TRUE(WaitUntil([&] {
                return ReadText(m_folder.Path("game.log")).find("a new game starts") !=
                       std::string::npos;
            })) << ReadText(m_folder.Path("game.log"));
        }
        kill(m_game->Pid(), SIGKILL);
        m_game->WaitForExit();
        if (c.Kept) {
            EXPECT_TRUE(std::filesystem::exists(file)) << "the kept game was deleted";
        }
        EXPECT_FALSE(Kept().empty()) << "the game that ran was not kept";
    }
}

TEST_F(ContinueTest, AStateFolderThatCannotBeMadeIsToldOnceAndTheGamePlaysUnkept) {
    m_folder.Write("state", "a file where the folder would be");
    StartGame();
    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no note in the error box";
    ASSERT_TRUE(HasKeyboardFocus(box->Id));
    m_x->PressKey("Return");
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(box->Id); })) << "the box is still up";
    // The game runs: it sees the pointer.
    MoveOverPane(40, 30);
    EXPECT_TRUE(TitleBecomes(main->Id, "0 0 40 30 "));
    EXPECT_EQ(ReadText(m_folder.Path("state")), "a file where the folder would be");
}

} // namespace
} // namespace e2e
