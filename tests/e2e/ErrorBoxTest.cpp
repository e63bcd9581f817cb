// Start-up errors on a real display: the error box with its text, dismissed
// with Return, and the main window that comes up after it with what was
// prepared; F5 then draws the rest.
#include "GameOnXvfb.h"

#include "Deadline.h"

#include "art/builtin/BuiltinFont.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlErrorBox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace e2e {
namespace {

using ErrorBoxTest = GameOnXvfb;

// The application's title, which the error box carries as its caption.
const std::string BoxTitle = "erzfront";

TEST_F(ErrorBoxTest, MissingLevelIsReportedByNameAndTheGroundShowsAfterwards) {
    m_folder.Remove("lev1.dat");
    const testsupport::SimResult sim = RunSim("start\ndump\n");
    ASSERT_EQ(sim.Last()["errors"].Size(), 1u);
    const std::string message = sim.Last()["errors"][0].Str();
    ASSERT_NE(message.find("lev1.dat"), std::string::npos) << message;
    platform::GlyphTextRenderer text(art::BuiltinFont());
    const platform::SdlErrorBox drawn(text, BoxTitle, message);

    StartGame();
    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no window titled " << BoxTitle;
    ASSERT_EQ(box->Area.Width(), drawn.Picture().Width());
    ASSERT_EQ(box->Area.Height(), drawn.Picture().Height());
    // Its pixels are the box drawn for the message: the text is the simulator's.
    EXPECT_TRUE(ShowsPicture(box->Area, drawn.Picture())) << "the box for \"" << message << "\"";
    for (const TopWindow& window : m_x->Windows()) {
        EXPECT_FALSE(window.Viewable && window.Area == MainArea)
            << "the main window is shown only after the box";
    }

    ASSERT_TRUE(HasKeyboardFocus(box->Id));
    m_x->PressKey("Return");
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(WaitUntil([&] { return !m_x->IsShown(box->Id); })) << "the box is still up";
    ParkPointer();
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nrun 1000\n")));
}

TEST_F(ErrorBoxTest, LevelBrokenAfterItsBuildingsShowsThemOnlyAfterF5) {
    // A unit entry whose y line is missing: the loader stops with a conversion
    // error after reading everything before it, and the map shows the ground
    // and the deposits only.
    m_folder.Write("lev1.dat", ReadText(m_folder.Path("lev1.dat")) + "lpan\r\n3\r\n100\r\n");
    const testsupport::SimResult sim = RunSim("start\ndump\n");
    ASSERT_EQ(sim.Last()["errors"].Size(), 1u);
    ASSERT_GT(sim.Last()["counts"]["buildings"].Int(), 0);

    StartGame();
    const auto box = m_x->WaitForWindow([](const TopWindow& w) { return w.Title == BoxTitle; });
    ASSERT_TRUE(box) << "no window titled " << BoxTitle;
    ASSERT_TRUE(HasKeyboardFocus(box->Id));
    m_x->PressKey("Return");
    const auto main = WaitForMainWindow();
    ASSERT_TRUE(main);
    ParkPointer();
    ASSERT_TRUE(ShowsPicture(MainArea, SimWindow("start\nrun 1000\n")));

    ASSERT_TRUE(HasKeyboardFocus(main->Id));
    m_x->PressKey("F5");
    EXPECT_TRUE(ShowsPicture(MainArea, SimWindow("start\nkey F5\nrun 1000\n")));
}

// The real window layer on the display makes a window, shows it and
// destroys it, as the error box's goes; then a message reaches the window's
// id late, as SDL's wake-up can. Ends the process with 0 when it lives on.
[[noreturn]] void SendLateMessage(const std::string& display, bool toTheDestroyedWindow) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const XSession x(display);
    // Xlib's handler, which ends the program on any error, as in the game.
    RestoreDefaultErrorHandler();
    WindowId destroyed = 0;
    {
        platform::GlyphTextRenderer text(art::BuiltinFont());
        platform::SdlBackend backend(text);
        platform::Application app(backend, text, BoxTitle);
        app.CreateForm<platform::Form>("Gone", 60, 40);
        app.ShowMainForm();
        for (const TopWindow& window : x.Windows()) {
            destroyed = window.Title == "Gone" ? window.Id : destroyed;
        }
    }
    if (destroyed == 0) {
        std::exit(3);
    }
    // An id of the same client that no window had.
    SendWakeUpMessage(display, toTheDestroyedWindow ? destroyed : destroyed + 0x1000);
    std::exit(0);
}

TEST_F(ErrorBoxTest, AMessageReachingADestroyedWindowLateLeavesTheGameRunning) {
    // SDL wakes its own waits with a message over a second X connection to
    // the newest window. The error box's is destroyed at once by the key
    // that woke the wait, and on a busy machine the server can handle the
    // message after that: BadWindow, which Xlib's own handler answers by
    // ending the game. An error about any other window still ends it.
    const struct {
        const char* Name;
        bool ToTheDestroyedWindow;
        int Status;
        const char* Says;
    } cases[] = {
        {"to the destroyed window", true, 0, ""},
        {"to a window that never was", false, 1, "BadWindow"},
    };
    for (const auto& c : cases) {
        EXPECT_EXIT(SendLateMessage(m_xvfb->DisplayName(), c.ToTheDestroyedWindow),
                    testing::ExitedWithCode(c.Status), c.Says)
            << c.Name;
    }
}

} // namespace
} // namespace e2e
