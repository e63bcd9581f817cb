// The fixture of the end-to-end tests: a virtual 1024 × 768 X display of the
// test's own, a connection to it, the real game started on it from a
// temporary copy of data/, and the simulator run in that same folder for the
// pictures the window must show.
#pragma once

#include "ChildProcess.h"
#include "XSession.h"
#include "XvfbServer.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

class GameOnXvfb : public testing::Test {
protected:
    static constexpr int ScreenWidth = 1024;
    static constexpr int ScreenHeight = 768;
    static constexpr platform::Rect Screen{0, 0, ScreenWidth, ScreenHeight};
    // The main window, centred on the screen: ((1024 − 800) / 2, (768 − 584) / 2).
    static constexpr platform::Rect MainArea{112, 92, 912, 676};
    // The map pane's place in the main window's client area.
    static constexpr int PaneLeft = 3;
    static constexpr int PaneTop = 22;

    void SetUp() override;
    void TearDown() override;

    // Starts the game in the data copy on the display: the Linux game, or in
    // the Wine tests (ERZFRONT_WINE) the Windows game under Wine.
    void StartGame();
    // Starts a program, e.g. the installed launcher, as the game.
    void StartProgram(const std::string& program, const std::filesystem::path& workingDir);
    // Starts another game beside the one the test runs, with these arguments
    // and these variables changed, its output in the named file of the folder.
    std::unique_ptr<ChildProcess>
    StartAnotherGame(const std::vector<std::string>& arguments,
                     const std::vector<std::pair<std::string, std::string>>& environment,
                     const std::string& output) const;

    // The game's main window (viewable, 800 × 584), once it is there.
    std::optional<TopWindow> WaitForMainWindow() const;

    // The pointer moved onto the map pane's point (x, y).
    void MoveOverPane(int x, int y) const;
    // The pointer moved onto a command button's middle, the button given by
    // its left edge in the client area.
    void MoveOverButton(int buttonLeft) const;
    // The pointer moved to the screen's bottom-right corner, on the backdrop:
    // away from every control with a tooltip or a hint text.
    void ParkPointer() const;

    // Polls the window's title until it reads the text.
    testing::AssertionResult TitleBecomes(WindowId window, const std::string& title) const;
    // Polls until the window has the keyboard focus: keys pressed before
    // that would go to whichever window had it, or nowhere.
    testing::AssertionResult HasKeyboardFocus(WindowId window) const;
    // Polls the screen's pixels in the area until they equal the picture. On
    // failure both pictures are written beside the test program.
    testing::AssertionResult ShowsPicture(const platform::Rect& area,
                                          const platform::Bitmap& expected) const;

    // Whether the window stood still for the pause; seen: how it stood.
    bool StillFor(std::chrono::milliseconds pause, platform::Bitmap& seen) const;

    // What a stopped game showed and what its file held at that moment.
    struct Stopped {
        platform::Bitmap Window;
        std::string File;
    };
    enum class Then {
        Now,         // the next still moment
        AfterAChange // the still moment after one more change (an income)
    };
    enum class Afterwards { Kill, Resume };
    // Stops the game (SIGSTOP) at a moment its window stands still, reads
    // its file (a recording, a kept game) as it then stands, and compares
    // the window with the simulator's picture of exactly that file. The
    // recorder writes a tick's line before the tick's pixels reach the
    // screen, so a stop can fall between the two: then the game goes on
    // (SIGCONT) and the next still moment is tried. In the end the game is
    // killed, as by a crash, or goes on. A failed expectation names the last
    // difference.
    Stopped StopWhereTheFileShowsTheWindow(const std::function<std::string()>& readFile,
                                           Then when = Then::Now,
                                           Afterwards afterwards = Afterwards::Kill);

    // Runs the simulator with the script in the game's folder; the script must
    // succeed.
    testsupport::SimResult RunSim(const std::string& script) const;
    // The main window's client area after the script, as `snap window` writes it.
    platform::Bitmap SimWindow(const std::string& script) const;

    // A start the game refuses before any window: its arguments, the value
    // of one variable (nullptr: unset), and the status and words it ends with.
    struct Refusal {
        std::vector<std::string> Arguments;
        const char* Environment;
        int Status;
        const char* Says;
    };
    // Starts the game once for each case, with the variable so, and expects
    // each to end as the case says.
    void ExpectRefusals(const char* variable, const std::vector<Refusal>& cases) const;

    // How a game is started: the program with the arguments, in the folder,
    // on the test's display, with the variables of the test and these.
    LaunchOptions GameLaunch(const std::string& program, const std::filesystem::path& workingDir,
                             const std::vector<std::string>& arguments,
                             const std::vector<std::pair<std::string, std::string>>& environment,
                             const std::filesystem::path& output) const;

    // Variables the game gets besides the display's, set before it starts.
    std::vector<std::pair<std::string, std::string>> m_extraEnvironment;
    testsupport::SimFolder m_folder;
    // The virtual screen's size, and what the game is started with after
    // its name; a test may change them in its constructor.
    int m_screenWidth = ScreenWidth;
    int m_screenHeight = ScreenHeight;
    std::vector<std::string> m_gameArguments;
    std::unique_ptr<XvfbServer> m_xvfb;
    std::unique_ptr<XSession> m_x;
    std::unique_ptr<ChildProcess> m_game;
};

// The top-left corner of the unit in the slot with the keyword ("arrob" for a
// worker robot) in a level file's text; nothing when the file has no such entry.
std::optional<std::pair<int, int>> UnitInLevel(const std::string& levelText,
                                               const std::string& keyword, int slot);

using testsupport::ReadText;

} // namespace e2e
