/*
 * Starts a program as a child process on a private X display and polls title, focus and pixels
 * until they match what a test expects. SetUp must have run before anything here is used, because
 * launching needs the display's name and looking or pointing needs the connection. Expected
 * pictures come from running a script through the simulator in the shared folder and reading back
 * the bitmap it wrote. The most involved path freezes the game, takes its window and its file
 * together, and replays that file in the simulator to compare the two.
 */
#include "GameOnXvfb.h"

#include "Deadline.h"
#include "PictureDiff.h"
#include "platform/BmpFile.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// The command buttons' top edge and size in the client area.
constexpr int ButtonTop = 480;
constexpr int ButtonSize = 49;

// A blank line gives npos for both searches, and substr(npos) would throw, so it is turned into an
// empty string. For " lpan\r" first is 1 and last is 4, which yields the four characters "lpan".
std::string Trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \r");
    const std::size_t last = line.find_last_not_of(" \r");
    return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

// Where a failing comparison leaves its pictures: beside the test program.
std::string PictureName(const char* what) {
    // GoogleTest returns null here outside a running test, so a name can be made only while one
    // runs. Two failing comparisons in one test get the same names.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::string("e2e-") + test->test_suite_name() + "-" + test->name() + "-" + what + ".bmp";
}

#ifdef ERZFRONT_WINE

// The Windows game, erzfront.exe, runs under Wine in the prefix that the
// environment names (scripts/test-windows.sh sets it up); SDL's driver there
// is the Windows one, which Wine puts on the X display.
const char* const VideoDriver = "windows";

std::string GameProgram() {
    const char* game = std::getenv("ERZFRONT_WINDOWS_GAME");
    // The null test has to come first, since the second operand reads through the pointer; an
    // empty value counts as unset.
    if (game == nullptr || *game == '\0') {
        throw std::runtime_error("ERZFRONT_WINDOWS_GAME names no erzfront.exe to test");
    }
    return game;
}

std::vector<std::string> GameCommand(const std::string& program) {
    return {"wine", program};
}

#else

// The X11 driver even where the desktop running the tests offers Wayland.
const char* const VideoDriver = "x11";

std::string GameProgram() {
    return ERZFRONT_GAME;
}

std::vector<std::string> GameCommand(const std::string& program) {
    return {program};
}

#endif

} // namespace

// The deadline is set first, so the time spent starting the display counts against the test's
// limit too. The connection comes last because it needs the server's display name.
void GameOnXvfb::SetUp() {
    TestDeadline() = std::chrono::steady_clock::now() + TestTimeLimit;
    m_xvfb = std::make_unique<XvfbServer>(m_screenWidth, m_screenHeight, m_folder.Path("xvfb.log"));
    m_x = std::make_unique<XSession>(m_xvfb->DisplayName());
}

// The output has to be printed before the reset, which drops the object holding it. m_game is null
// when a test ended before starting a game. The connection and the server go later with the
// fixture, in reverse order of declaration, so the connection goes first.
void GameOnXvfb::TearDown() {
    if (m_game && HasFailure()) {
        std::cout << "The game's output:\n" << m_game->Output() << std::endl;
    }
    m_game.reset();
}

void GameOnXvfb::StartGame() {
    StartProgram(GameProgram(), m_folder.Path());
}

void GameOnXvfb::StartProgram(const std::string& program, const std::filesystem::path& workingDir) {
    m_game = std::make_unique<ChildProcess>(
        GameLaunch(program, workingDir, m_gameArguments, {}, m_folder.Path("game.log")));
}

// The caller owns the child, and TearDown neither prints its output nor ends it. m_gameArguments
// are not passed on, but m_extraEnvironment still applies through GameLaunch.
std::unique_ptr<ChildProcess>
GameOnXvfb::StartAnotherGame(const std::vector<std::string>& arguments,
                             const std::vector<std::pair<std::string, std::string>>& environment,
                             const std::string& output) const {
    return std::make_unique<ChildProcess>(
        GameLaunch(GameProgram(), m_folder.Path(), arguments, environment, m_folder.Path(output)));
}

void GameOnXvfb::ExpectRefusals(const char* variable, const std::vector<Refusal>& cases) const {
    for (const Refusal& c : cases) {
        std::vector<std::pair<std::string, std::string>> variables;
        // An empty string is still passed as a value; only nullptr leaves the variable out.
        if (c.Environment != nullptr) {
            variables.emplace_back(variable, c.Environment);
        }
        const auto game = StartAnotherGame(c.Arguments, variables, "refused.log");
        const std::optional<int> status = game->WaitForExit();
        // A failed ASSERT leaves just this function, so the remaining cases are skipped; it also
        // guards the dereference of the status below.
        ASSERT_TRUE(status) << c.Says << ": the game did not end";
        EXPECT_EQ(c.Status, *status) << c.Says;
        EXPECT_NE(std::string::npos, game->Output().find(c.Says)) << game->Output();
    }
}

LaunchOptions
GameOnXvfb::GameLaunch(const std::string& program, const std::filesystem::path& workingDir,
                       const std::vector<std::string>& arguments,
                       const std::vector<std::pair<std::string, std::string>>& environment,
                       const std::filesystem::path& output) const {
    LaunchOptions options;
    options.Arguments = GameCommand(program);
    options.Arguments.insert(options.Arguments.end(), arguments.begin(), arguments.end());
    options.WorkingDir = workingDir;
    // A scale chosen by whoever runs the tests is not the test's.
    options.Environment = {{"DISPLAY", m_xvfb->DisplayName()},
                           {"SDL_VIDEODRIVER", VideoDriver},
                           {"ERZFRONT_SCALE", ""}};
    // With ERZFRONT_SCALE set to "2" here and to "3" in the call's own list, the three entries are
    // "", "2" and "3", and the game gets "3".
    options.Environment.insert(options.Environment.end(), m_extraEnvironment.begin(),
                               m_extraEnvironment.end());
    // Later entries replace earlier ones of the same name.
    options.Environment.insert(options.Environment.end(), environment.begin(), environment.end());
    options.Output = output;
    return options;
}

// The window is recognised by its size alone, 912 - 112 = 800 by 676 - 92 = 584, so an error box
// of another size is passed over. Its position is not checked, while the pointer and capture
// methods count on MainArea.
std::optional<TopWindow> GameOnXvfb::WaitForMainWindow() const {
    return m_x->WaitForWindow([](const TopWindow& window) {
        return window.Area.Width() == MainArea.Width() && window.Area.Height() == MainArea.Height();
    });
}

// The pane's point (0, 0) is the screen's (112 + 3, 92 + 22) = (115, 114).
void GameOnXvfb::MoveOverPane(int x, int y) const {
    m_x->MovePointer(MainArea.Left + PaneLeft + x, MainArea.Top + PaneTop + y);
}

// Half of 49 is 24 in whole numbers, so a button with left edge 10 is pointed at in (146, 596).
void GameOnXvfb::MoveOverButton(int buttonLeft) const {
    m_x->MovePointer(MainArea.Left + buttonLeft + ButtonSize / 2,
                     MainArea.Top + ButtonTop + ButtonSize / 2);
}

// Uses the members, not the constants, so it follows a screen size the test has changed.
void GameOnXvfb::ParkPointer() const {
    m_x->MovePointer(m_screenWidth - 1, m_screenHeight - 1);
}

testing::AssertionResult GameOnXvfb::TitleBecomes(WindowId window, const std::string& title) const {
    std::string seen;
    if (WaitUntil([&] {
            seen = m_x->Title(window);
            return seen == title;
        })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "title expected \"" << title << "\", got \"" << seen << "\"";
}

testing::AssertionResult GameOnXvfb::HasKeyboardFocus(WindowId window) const {
    WindowId focused = 0;
    if (WaitUntil([&] { return (focused = m_x->FocusedTopWindow()) == window; })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the window 0x" << std::hex << window << " (\"" << m_x->Title(window)
           << "\") never got the keyboard focus; it is with 0x" << focused << std::dec;
}

testing::AssertionResult GameOnXvfb::ShowsPicture(const platform::Rect& area,
                                                  const platform::Bitmap& expected) const {
    platform::Bitmap seen;
    // The last capture stays in seen, so the saved picture and the message's difference describe
    // the same moment.
    if (WaitUntil([&] {
            seen = m_x->Capture(area);
            return seen == expected;
        })) {
        return testing::AssertionSuccess();
    }
    platform::SaveBmp(expected, PictureName("expected"));
    platform::SaveBmp(seen, PictureName("actual"));
    return testing::AssertionFailure()
           << "the screen at (" << area.Left << ", " << area.Top
           << ") does not show the picture: " << ComparePictures(expected, seen).Text
           << " (written as " << PictureName("expected") << " and " << PictureName("actual") << ")";
}

testsupport::SimResult GameOnXvfb::RunSim(const std::string& script) const {
    testsupport::SimResult result = m_folder.Run(script);
    if (result.ExitCode != 0) {
        // Thrown because a GoogleTest ASSERT cannot be used in a function that returns a value.
        throw std::runtime_error("erzfront-sim failed (" + std::to_string(result.ExitCode) +
                                 "): " + result.Err);
    }
    return result;
}

platform::Bitmap GameOnXvfb::SimWindow(const std::string& script) const {
    // The snap command is appended directly, so a script must end with a newline. Each call uses
    // the same file name, so the picture is read back at once.
    RunSim(script + "snap window sim-window.bmp\n");
    return m_folder.ReadBitmap("sim-window.bmp");
}

std::optional<std::pair<int, int>> UnitInLevel(const std::string& levelText,
                                               const std::string& keyword, int slot) {
    std::vector<std::string> lines;
    std::istringstream in(levelText);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(Trimmed(line));
    }
    // An entry is four lines: keyword, slot, x and y. "arrob", "1", "40", "60" gives (40, 60) for
    // slot 1. Adding 3 to i, not subtracting it from the unsigned size, keeps short files from
    // wrapping round, and an entry cut off before its y line at the end is not matched. The first
    // match wins, and a coordinate that is not a number makes stoi throw.
    for (std::size_t i = 2; i + 3 < lines.size(); ++i) {
        if (lines[i] == keyword && lines[i + 1] == std::to_string(slot)) {
            return std::make_pair(std::stoi(lines[i + 2]), std::stoi(lines[i + 3]));
        }
    }
    return std::nullopt;
}

// Compares the two ends of the pause; seen is overwritten even when the answer is false.
bool GameOnXvfb::StillFor(std::chrono::milliseconds pause, platform::Bitmap& seen) const {
    seen = m_x->Capture(MainArea);
    std::this_thread::sleep_for(pause);
    return m_x->Capture(MainArea) == seen;
}

GameOnXvfb::Stopped
GameOnXvfb::StopWhereTheFileShowsTheWindow(const std::function<std::string()>& readFile, Then when,
                                           Afterwards afterwards) {
    constexpr auto Pause = std::chrono::milliseconds(300);
    // The test's own deadline ends these first.
    constexpr auto Long = std::chrono::seconds(600);
    ParkPointer();
    platform::Bitmap still;
    if (when == Then::AfterAChange) {
        EXPECT_TRUE(WaitUntil([&] { return StillFor(Pause, still); }, Long))
            << "the window never stood still for " << Pause.count() << " ms";
        // A copy, because still is the buffer that later captures overwrite.
        const platform::Bitmap before = still;
        EXPECT_TRUE(WaitUntil([&] { return !(m_x->Capture(MainArea) == before); }, Long))
            << "the window never changed again";
    }
    Stopped stopped;
    std::string difference = "the window never stood still";
    const bool agreed = WaitUntil(
        [&] {
            if (!StillFor(Pause, still)) {
                return false;
            }
            // The game is stopped before both reads so that neither the window nor the file can
            // move on between them.
            kill(m_game->Pid(), SIGSTOP);
            stopped.Window = m_x->Capture(MainArea);
            stopped.File = readFile();
            // A line cut short is still being written.
            difference = stopped.File.empty() || stopped.File.back() != '\n'
                             ? "the file ends in the middle of a line"
                             : ComparePictures(SimWindow(stopped.File), stopped.Window).Text;
            // An empty text means the pictures are equal. The game is left stopped here, so the
            // window and file just taken still describe it when the choice below is carried out.
            if (difference.empty()) {
                return true;
            }
            // Without this the game would stay frozen and every later try would see the same
            // mismatch.
            kill(m_game->Pid(), SIGCONT);
            return false;
        },
        Long);
    EXPECT_TRUE(agreed) << "the stopped window never showed what the file says; last time "
                           "window and simulator differed: "
                        << difference;
    // SIGKILL also ends a stopped process. m_game is kept, so TearDown can still print the output
    // if the test fails.
    if (afterwards == Afterwards::Kill) {
        kill(m_game->Pid(), SIGKILL);
        m_game->WaitForExit();
    } else {
        // After a timeout the game is usually running already, and SIGCONT then does not disturb
        // it.
        kill(m_game->Pid(), SIGCONT);
    }
    return stopped;
}

} // namespace e2e
