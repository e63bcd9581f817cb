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

#include <filesystem>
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

    // Runs the simulator with the script in the game's folder; the script must
    // succeed.
    testsupport::SimResult RunSim(const std::string& script) const;
    // The main window's client area after the script, as `snap window` writes it.
    platform::Bitmap SimWindow(const std::string& script) const;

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
