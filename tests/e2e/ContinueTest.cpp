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
        for (std::filesystem::directory_iterator it(m_folder.Path("state") / "erzfront", error), end;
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

    // Stops the game between two deliveries at a moment its window stands
    // still, and returns the window as it is then; then kills it, as a crash would.
    platform::Bitmap KillWhenStill() {
        ParkPointer();
        platform::Bitmap stopped;
        EXPECT_TRUE(WaitUntil(
            [&] {
                const platform::Bitmap before = m_x->Capture(MainArea);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                kill(m_game->Pid(), SIGSTOP);
                stopped = m_x->Capture(MainArea);
                if (stopped == before) {
                    return true;
                }
                kill(m_game->Pid(), SIGCONT);
                return false;
            },
            std::chrono::seconds(120)))
            << "the window never stood still";
        kill(m_game->Pid(), SIGKILL);
        m_game->WaitForExit();
        return stopped;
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
        << "the plant was never built:\n" << KeptText();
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
    ASSERT_TRUE(WaitUntil([&] { return !(m_x->Capture(MainArea) == still); }))
        << "no income came";
    kill(m_game->Pid(), SIGKILL);
    m_game->WaitForExit();
    // The X server closes the killed game's windows in its own time.
    ASSERT_TRUE(WaitUntil([&] { return !m_x->IsShown(main->Id); })) << "the killed game's window stays";

    const std::string kept = KeptText();
    ASSERT_EQ(Kept().size(), 1u);
    const std::filesystem::path file = Kept().front();
    ASSERT_EQ(kept.rfind("# erzfront recording of version ", 0), 0u) << kept;
    const platform::Bitmap expected = SimWindow(kept);

    StartWith({"--continue"});
    const auto continued = WaitForMainWindow();
    ASSERT_TRUE(continued);
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, expected));

    // Once the game answers the pointer it has taken the keys too.
    MoveOverPane(40, 30);
    ASSERT_TRUE(TitleBecomes(continued->Id, "-10 0 40 30 "));
    ASSERT_TRUE(HasKeyboardFocus(continued->Id));
    m_x->PressKey("Right");
    ASSERT_TRUE(WaitUntil([&] { return KeptText().find("key Right\n") != std::string::npos; }))
        << "the continued game never got the key";
    const platform::Bitmap window = KillWhenStill();
    const std::string goneOn = ReadText(file);
    EXPECT_EQ(Kept().size(), 1u) << "the game went on in a new file";
    ASSERT_EQ(goneOn.substr(0, kept.rfind('\n') + 1), kept.substr(0, kept.rfind('\n') + 1))
        << "the kept lines changed";
    EXPECT_NE(goneOn.find("key Right\n", kept.size()), std::string::npos);
    const testsupport::SimResult replay = RunSim(goneOn + "dump\n");
    EXPECT_EQ(replay.Err.find("state differs"), std::string::npos) << replay.Err;
    const PictureDifference diff = ComparePictures(SimWindow(goneOn), window);
    EXPECT_TRUE(diff.Text.empty()) << "the continued game's file replays otherwise: " << diff.Text;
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
        bool Box;         // a note in the error box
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
