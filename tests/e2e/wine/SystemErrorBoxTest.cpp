// The message boxes of the Windows game under Wine: the error box, the
// system's own message box with the game's caption, the text the simulator
// reports for the same error, the error icon, and OK, after which the game
// goes on; and the start-up messages of a game started with no console and no
// output of its own, as Explorer and a shortcut start it, which show in that
// box too, and so do a replay's notes and a line of it that fails. Also the
// game of the unpacked zip, started from another folder,
// which finds its data beside itself.
#include "GameOnXvfb.h"

#include "Deadline.h"

#include "platform/Utf16.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {
namespace {

using SystemErrorBoxTest = GameOnXvfb;

// The application's title, the box's caption.
const std::string BoxTitle = "erzfront";

// Wine's message box traces the text it shows (WINEDEBUG=trace+msgbox) as
// MSGBOX_OnInit L"...", written as Wine writes wide strings: C escapes for
// quotes, backslashes and control characters, and \XXXX for every other
// character beyond ASCII. Returns the text in UTF-8; empty when no box has
// been traced.
std::string TracedBoxText(const std::string& log) {
    const std::string mark = "MSGBOX_OnInit L\"";
    const std::size_t start = log.rfind(mark);
    if (start == std::string::npos) {
        return "";
    }
    std::string text;
    // Four hex digits at i: one UTF-16 unit.
    const auto isUnit = [&log](std::size_t i) {
        return i + 4 <= log.size() && log.find_first_not_of("0123456789abcdefABCDEF", i) >= i + 4;
    };
    for (std::size_t i = start + mark.size(); i < log.size() && log[i] != '"'; ++i) {
        if (log[i] != '\\' || i + 1 >= log.size()) {
            text += log[i];
            continue;
        }
        const char escaped = log[++i];
        if (escaped == 'n' || escaped == 'r' || escaped == 't') {
            text += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : '\t';
        } else if (escaped == '"' || escaped == '\\') {
            text += escaped;
        } else if (isUnit(i)) {
            // A run of units: a character beyond U+FFFF is a pair of them.
            std::u16string units;
            for (;;) {
                units += static_cast<char16_t>(std::stoul(log.substr(i, 4), nullptr, 16));
                i += 4;
                if (log.compare(i, 1, "\\") != 0 || !isUnit(i + 1)) {
                    break;
                }
                ++i;
            }
            text += platform::Utf8FromUtf16(units);
            --i;
        }
    }
    return text;
}

// Pixels of a strong red, which of the system's message box icons only the
// error icon has.
long RedPixels(const platform::Bitmap& picture) {
    long count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const platform::Color colour = picture.Pixel(x, y);
            count += platform::RedOf(colour) > 180 && platform::GreenOf(colour) < 90 &&
                     platform::BlueOf(colour) < 90;
        }
    }
    return count;
}

// Pixels of a strong blue, the information icon's colour.
long BluePixels(const platform::Bitmap& picture) {
    long count = 0;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const platform::Color colour = picture.Pixel(x, y);
            count += platform::BlueOf(colour) > 180 && platform::RedOf(colour) < 90 &&
                     platform::GreenOf(colour) < 160;
        }
    }
    return count;
}

TEST_F(SystemErrorBoxTest, MissingPictureIsReportedInTheSystemBoxAndTheGameGoesOnAfterOk) {
    m_folder.Remove("steinb.bmp");
    const testsupport::SimResult sim = RunSim("start\ndump\n");
    ASSERT_EQ(sim.Last()["errors"].Size(), 1u);
    const std::string message = sim.Last()["errors"][0].Str();
    ASSERT_NE(message.find("steinb.bmp"), std::string::npos) << message;

    m_extraEnvironment = {{"WINEDEBUG", "-all,trace+msgbox"}};
    StartGame();
    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no window titled " << BoxTitle;
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] { return !(shown = TracedBoxText(m_game->Output())).empty(); }))
        << "no message box was traced";
    EXPECT_EQ(shown, message);
    long red = 0;
    EXPECT_TRUE(WaitUntil([&] { return (red = RedPixels(m_x->Capture(box->Area))) >= 200; }))
        << "the box shows no error icon: " << red << " red pixels";
    for (const TopWindow& window : m_x->Windows()) {
        EXPECT_FALSE(window.Viewable && window.Area == MainArea)
            << "the main window is shown only after the box";
    }

    // Return presses the box's one button, OK.
    ASSERT_TRUE(HasKeyboardFocus(box->Id));
    m_x->PressKey("Return");
    ASSERT_TRUE(WaitForMainWindow());
    EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(box->Id); })) << "the box is still up";
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nrun 1000\n")));
}

// In English the box says the English words the simulator reports, and the
// window then shows the simulator's English picture: a worker robot's name
// and the power plant's tooltip.
TEST_F(SystemErrorBoxTest, InEnglishTheBoxAndTheWindowShowTheSimulatorsEnglish) {
    m_folder.Remove("steinb.bmp");
    const auto robot = UnitInLevel(ReadText(m_folder.Path("lev1.dat")), "arrob", 1);
    ASSERT_TRUE(robot) << "the shipped level has no worker robot in slot 1";
    const std::string pick =
        std::to_string(robot->first + 15) + " " + std::to_string(robot->second + 15);
    const std::string script =
        "language en\nstart\nmove " + pick + "\nclick " + pick + "\nhover Image6\nrun 1000\n";
    const testsupport::SimResult sim = RunSim(script + "dump\n");
    ASSERT_EQ(sim.Last()["errors"].Size(), 1u);
    const std::string message = sim.Last()["errors"][0].Str();
    ASSERT_EQ(message, "Cannot open file steinb.bmp.");

    m_gameArguments = {"--language", "en"};
    m_extraEnvironment = {{"WINEDEBUG", "-all,trace+msgbox"}};
    StartGame();
    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no window titled " << BoxTitle;
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] { return !(shown = TracedBoxText(m_game->Output())).empty(); }))
        << "no message box was traced";
    EXPECT_EQ(shown, message);
    ASSERT_TRUE(HasKeyboardFocus(box->Id));
    m_x->PressKey("Return");
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    MoveOverPane(robot->first + 15, robot->second + 15);
    ASSERT_TRUE(TitleBecomes(main->Id, "0 0 " + pick + " "));
    m_x->Click();
    MoveOverButton(240);
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow(script)));
}

// The erzfront.exe under test.
std::filesystem::path WindowsGame() {
    const char* game = std::getenv("ERZFRONT_WINDOWS_GAME");
    return game != nullptr ? game : "";
}

// The game with the arguments, started by Wine's start as Explorer or a
// shortcut starts it, in the folder, on the display; the message boxes traced.
LaunchOptions WithoutAConsole(const std::filesystem::path& folder, const std::string& display,
                              const std::vector<std::string>& arguments) {
    LaunchOptions options;
    options.Arguments = {"wine", "start", "/wait", "/unix", WindowsGame().string()};
    options.Arguments.insert(options.Arguments.end(), arguments.begin(), arguments.end());
    options.WorkingDir = folder;
    options.Environment = {
        {"DISPLAY", display}, {"SDL_VIDEODRIVER", "windows"}, {"WINEDEBUG", "-all,trace+msgbox"}};
    options.Output = folder / "start.log";
    return options;
}

// Started by Wine's start, as Explorer or a shortcut starts a program: no
// console to attach to and no standard handles, so a start-up message has only
// the message box. Each shows its text with its icon, and the program ends
// with its status once the box is dismissed.
TEST_F(SystemErrorBoxTest, StartUpMessagesWithoutAConsoleShowInTheMessageBox) {
    const struct {
        std::vector<std::string> Arguments;
        const char* TextStart; // the whole text when Whole (Wine traces only the
                               // first 300 characters or so of a long one)
        bool Whole;
        bool ErrorIcon;
        int Status;
    } cases[] = {
        {{"--scale", "9"},
         "erzfront: invalid scale '9' in --scale: give a whole number from 1 to 4\n"
         "Try 'erzfront --help'.",
         true,
         true,
         2},
        {{"--bogus"}, "erzfront: unknown option: --bogus\nTry 'erzfront --help'.", true, true, 2},
        {{"--replay", "missing.sim"}, "erzfront: ", false, true, 2},
        {{"--help"}, "usage: erzfront [OPTION]...\n", false, false, 0},
    };
    for (const auto& c : cases) {
        const std::string name = c.Arguments.front();
        m_game = std::make_unique<ChildProcess>(
            WithoutAConsole(m_folder.Path(), m_xvfb->DisplayName(), c.Arguments));

        const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
        ASSERT_TRUE(box) << name << ": no window titled " << BoxTitle;
        std::string shown;
        EXPECT_TRUE(WaitUntil([&] { return !(shown = TracedBoxText(m_game->Output())).empty(); }))
            << name << ": no message box was traced";
        if (c.Whole) {
            EXPECT_EQ(c.TextStart, shown) << name;
        } else {
            EXPECT_EQ(0u, shown.rfind(c.TextStart, 0)) << name << ": " << shown;
        }
        // The error icon is red, the (smaller) information icon blue.
        long icon = 0;
        const auto iconPixels = c.ErrorIcon ? RedPixels : BluePixels;
        const long least = c.ErrorIcon ? 200 : 100;
        EXPECT_TRUE(WaitUntil([&] {
            return (icon = iconPixels(m_x->Capture(box->Area))) >= least;
        })) << name
            << ": the box shows not the icon asked for: " << icon << " pixels";
        EXPECT_EQ(c.ErrorIcon, RedPixels(m_x->Capture(box->Area)) >= 200) << name;
        ASSERT_TRUE(HasKeyboardFocus(box->Id)) << name;
        m_x->PressKey("Return");
        EXPECT_EQ(c.Status, m_game->WaitForExit()) << name;
        // The X server tears the ended program's windows down in its own time.
        EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(box->Id); }))
            << name << ": the box is still up";
    }
}

// A replay started with no console: its note (a changed level) shows in the
// message box, then a line that fails while the game runs in the game's box;
// after OK the game goes on, and it ends with the failure's status.
TEST_F(SystemErrorBoxTest, ReplayWithoutAConsoleSaysItsNoteAndItsFailingLineInBoxes) {
    m_folder.Write("game.sim", "# erzfront recording of version 9.9, a day\n"
                               "# data lev1.dat 1 00000000\n"
                               "start\ntimer1 2\nsnap window no-such-folder/x.bmp\n");
    // Wine's start runs the program in its own folder: the files by their
    // Windows names.
    const std::string script = "Z:" + m_folder.Path("game.sim").string();
    m_game = std::make_unique<ChildProcess>(
        WithoutAConsole(m_folder.Path(), m_xvfb->DisplayName(),
                        {"--data", "Z:" + m_folder.Path().string(), "--replay", script}));

    const std::string boxes[] = {
        "erzfront: " + script + ": note: lev1.dat differs from the recording",
        script + ": line 5: Datei no-such-folder/x.bmp kann nicht erstellt werden."};
    for (const std::string& expected : boxes) {
        std::string shown;
        EXPECT_TRUE(WaitUntil([&] {
            return (shown = TracedBoxText(m_game->Output())) == expected;
        })) << "no box said \""
            << expected << "\"; the last said \"" << shown << "\"";
        const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
        ASSERT_TRUE(box) << "no window titled " << BoxTitle;
        m_x->PressKey("Return");
        EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(box->Id); })) << "the box is still up";
    }
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(m_game->Running()) << "the game did not go on";
    m_x->RequestClose(main->Id);
    EXPECT_EQ(m_game->WaitForExit(), 2);
}

// Started from a console (cmd.exe), a message goes to that console, and with
// the output redirected, into the file, with Windows' line ends; no box.
TEST_F(SystemErrorBoxTest, StartUpMessagesFromAConsoleGoToItOrToTheRedirectedFile) {
    const std::string game = "Z:" + WindowsGame().string();
    const struct {
        const char* Command; // for cmd /c, after the game's name
        const char* File;    // where the text lands: the console's output or a file
        const char* Text;
        int Status;
    } cases[] = {
        {" --bogus", "console.log", "erzfront: unknown option: --bogus", 2},
        {" --help > help.txt", "help.txt", "usage: erzfront [OPTION]...\r\n", 0},
        {" --replay missing.sim 2> error.txt", "error.txt", "erzfront: ", 2},
    };
    for (const auto& c : cases) {
        std::string windowsName = game;
        for (char& ch : windowsName) {
            ch = ch == '/' ? '\\' : ch;
        }
        LaunchOptions options;
        options.Arguments = {"wine", "cmd", "/c", windowsName + c.Command};
        options.WorkingDir = m_folder.Path();
        options.Environment = {{"DISPLAY", m_xvfb->DisplayName()}, {"SDL_VIDEODRIVER", "windows"}};
        options.Output = m_folder.Path("console.log");
        m_game = std::make_unique<ChildProcess>(options);
        EXPECT_EQ(c.Status, m_game->WaitForExit()) << c.Command;
        const std::string text = ReadText(m_folder.Path(c.File));
        EXPECT_NE(std::string::npos, text.find(c.Text)) << c.Command << ": " << text;
        for (const TopWindow& window : m_x->Windows()) {
            EXPECT_NE(BoxTitle, window.Title) << c.Command << ": a message box";
        }
    }
}

// The unpacked zip: erzfront.exe with data/ beside it, started from a folder
// that holds no lev1.dat, shows the shipped level.
TEST_F(SystemErrorBoxTest, TheZipsGameStartedFromAnotherFolderFindsItsDataBesideItself) {
    const std::filesystem::path unpacked = m_folder.Path("Erzfront");
    std::filesystem::create_directories(unpacked / "data");
    for (const auto& file : std::filesystem::directory_iterator(testsupport::DataDir())) {
        std::filesystem::copy_file(file.path(), unpacked / "data" / file.path().filename());
    }
    std::filesystem::copy_file(WindowsGame(), unpacked / "erzfront.exe");
    const std::filesystem::path elsewhere = m_folder.Path("elsewhere");
    std::filesystem::create_directory(elsewhere);

    StartProgram((unpacked / "erzfront.exe").string(), elsewhere);
    ASSERT_TRUE(WaitForMainWindow()) << "no main window";
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nrun 1000\n")));
    for (const TopWindow& window : m_x->Windows()) {
        EXPECT_NE(BoxTitle, window.Title) << "an error box is up";
    }
}

TEST(TracedBoxText, ReadsWinesEscapesBackIntoUtf8) {
    const std::string log = "0024:trace:msgbox:MSGBOX_OnInit L\"Datei a\\\\b \\\"c\\\" kann nicht "
                            "ge\\00f6ffnet werden.\\nZeile \\20ac \\d83d\\de00\"\n"
                            "0024:fixme:other\n";
    EXPECT_EQ(TracedBoxText(log), "Datei a\\b \"c\" kann nicht ge\xC3\xB6"
                                  "ffnet werden.\nZeile \xE2\x82\xAC \xF0\x9F\x98\x80");
    EXPECT_EQ(TracedBoxText("0024:fixme:imm:stub\n"), "");
}

} // namespace
} // namespace e2e
