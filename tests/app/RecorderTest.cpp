// Recording a session: what the recorder writes for each tick and input that
// the application hands to the game (and that it writes nothing for the rest),
// and that the simulator replays a recorded session to the same state and the
// same pixels. The session runs on the headless backend, its input going
// through the application's routes as the window system's does.
#include "app/Recorder.h"
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/sim/StateJson.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/BmpFile.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/InFolder.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::MouseButton;
using platform::ShiftState;

// The map pane's top-left corner in the main window's client area.
constexpr int PaneLeft = 3;
constexpr int PaneTop = 22;

// The game as main.cpp starts it with --record, on the headless backend.
struct RecordedSession {
    testsupport::SimFolder Folder;
    testsupport::InFolder In{Folder.Path()};
    platform::HeadlessBackend Backend;
    platform::GlyphTextRenderer Text{art::BuiltinFont()};
    platform::Application App{Backend, Text, "erzfront"};
    app::Recorder Recorder{Folder.Path("game.sim").string()};
    app::TForm1* Form1 = nullptr;
    app::TForm2* Form2 = nullptr;

    // startAt: the clock when the main window is shown; ticks due by then
    // arrive in the start-up's message pump.
    explicit RecordedSession(std::uint32_t seed, std::int64_t startAt = 0) {
        App.PinClockSeed(seed);
        App.Rng().SetSeed(seed);
        Recorder.WriteHeader("9.9", "a day", Backend.Screen(), seed);
        Form1 = &App.CreateForm<app::TForm1>();
        Form2 = &App.CreateForm<app::TForm2>();
        Recorder.Attach(App, *Form1, *Form2);
        Backend.AdvanceTo(startAt);
        App.ShowMainForm();
        Recorder.Started();
    }

    // The loop's work up to the time: every due tick, none made up.
    void RunUntil(std::int64_t time) {
        for (std::int64_t next = App.NextTimerDue(); next >= 0 && next <= time;
             next = App.NextTimerDue()) {
            Backend.AdvanceTo(next);
            App.FireDueTimers(next);
        }
        Backend.AdvanceTo(time);
    }

    void ClickPane(int x, int y, MouseButton button = MouseButton::Left,
                   ShiftState shift = ShiftState::None) {
        App.MouseMove(*Form1, shift, PaneLeft + x, PaneTop + y);
        App.MouseDown(*Form1, button, shift, PaneLeft + x, PaneTop + y);
    }

    std::vector<std::string> Lines() const {
        std::istringstream in(testsupport::ReadText(Folder.Path("game.sim")));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

struct DeliveryCase {
    const char* What;
    std::function<void(RecordedSession&)> Deliver;
    const char* Line; // empty: nothing is written
};

TEST(Recorder, WritesEachDeliveryAsTheSimulatorCommandWithTheHandlersArguments) {
    const DeliveryCase cases[] = {
        {"left click with Shift and Ctrl on the pane, in pane coordinates",
         [](RecordedSession& s) {
             s.App.MouseDown(*s.Form1, MouseButton::Left, ShiftState::Shift | ShiftState::Ctrl,
                             PaneLeft + 100, PaneTop + 50);
         },
         "click 100 50 shift"},
        {"right click without Shift",
         [](RecordedSession& s) {
             s.App.MouseDown(*s.Form1, MouseButton::Right, ShiftState::Alt, 10, 30);
         },
         "click 7 8 right"},
        {"middle button on the second command button",
         [](RecordedSession& s) {
             s.App.MouseDown(*s.Form1, MouseButton::Middle, ShiftState::Shift, 240, 480);
         },
         "press Image6 middle"},
        {"move over the pane",
         [](RecordedSession& s) { s.App.MouseMove(*s.Form1, ShiftState::None, 796 - 1, 468 - 1); },
         "move 792 445"},
        {"move over the band below the buttons",
         [](RecordedSession& s) { s.App.MouseMove(*s.Form1, ShiftState::None, 700, 540); },
         "hover Shape1"},
        {"move over the panel",
         [](RecordedSession& s) { s.App.MouseMove(*s.Form1, ShiftState::None, 170, 580); },
         "hover Panel1"},
        {"move over the energy icon, which has no handler",
         [](RecordedSession& s) { s.App.MouseMove(*s.Form1, ShiftState::None, 15, 5); }, ""},
        {"click on the backdrop",
         [](RecordedSession& s) { s.App.MouseDown(*s.Form2, MouseButton::Left, {}, 5, 5); }, ""},
        {"arrow key",
         [](RecordedSession& s) { s.App.KeyDown(*s.Form1, platform::keys::Up, ShiftState::Shift); },
         "key Up"},
        {"key without a name", [](RecordedSession& s) { s.App.KeyDown(*s.Form1, 65, {}); },
         "key 65"},
        {"key on the backdrop, which has no key handler",
         [](RecordedSession& s) { s.App.KeyDown(*s.Form2, platform::keys::Left, {}); }, ""},
        {"part of the main window uncovered",
         [](RecordedSession& s) { s.App.Exposed(*s.Form1, {10, 20, 30, 40}); },
         "paint 10 20 30 40"},
        {"an area reaching past the window is clipped to it",
         [](RecordedSession& s) { s.App.Exposed(*s.Form1, {-5, -5, 900, 700}); }, "paint"},
        {"the backdrop uncovered",
         [](RecordedSession& s) { s.App.Exposed(*s.Form2, {0, 0, 50, 50}); }, ""},
        {"ticks due together, in the timers' order",
         [](RecordedSession& s) { s.RunUntil(100); }, "timer2|timer1|timer2|backdrop"},
        {"a late loop: one tick per timer, the missed ones skipped",
         [](RecordedSession& s) { s.RunUntil(240); s.App.FireDueTimers(2000); },
         "timer2|timer1|timer2|backdrop|timer2|timer1|timer2|timer1|timer2|animate"},
    };
    for (const DeliveryCase& c : cases) {
        RecordedSession session(5);
        const std::size_t before = session.Lines().size();
        c.Deliver(session);
        std::vector<std::string> lines = session.Lines();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        std::string written;
        for (const std::string& line : lines) {
            written += (written.empty() ? "" : "|") + line;
        }
        EXPECT_EQ(written, c.Line) << c.What;
    }
}

TEST(Recorder, HeaderNamesVersionScreenSeedThenStart) {
    // A seed past 2^31 is written with the same bits as the simulator reads it.
    RecordedSession session(0x80000005u);
    const std::vector<std::string> lines = session.Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "# erzfront recording of version 9.9, a day");
    EXPECT_EQ(lines[1], "screen 1024 768");
    EXPECT_EQ(lines[2], "seed -2147483643");
    EXPECT_EQ(lines[3], "start");
}

TEST(Recorder, TicksDuringStartUpAreHeldForItsMessagePump) {
    // Shown at 120 ms: both 100 ms timers and the 50 ms one came due while the
    // pictures loaded.
    RecordedSession session(5, 120);
    const std::vector<std::string> lines = session.Lines();
    const std::vector<std::string> expected{"early timer1", "early timer2", "early backdrop",
                                            "start"};
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 7), expected);
}

TEST(Recorder, SimulatorReplaysTheSessionToTheSameStateAndPixels) {
    RecordedSession session(987654321, 120);
    const auto robot = [](int world) { return world + 15; }; // inside a 30 × 30 robot
    // Robot 1 at (150, 62) selected, the first button bought, placed beside it.
    session.ClickPane(robot(150), robot(62));
    session.App.MouseMove(*session.Form1, {}, 200, 500);
    session.App.MouseDown(*session.Form1, MouseButton::Left, {}, 200, 500);
    session.ClickPane(260, 150);
    session.RunUntil(3000);
    session.App.KeyDown(*session.Form1, platform::keys::Left, {});
    session.App.KeyDown(*session.Form1, platform::keys::Left, {});
    session.App.Exposed(*session.Form1, {0, 0, 400, 300});
    // The view is now at -20: robot 2 at (150, 104) shows 20 further left.
    session.ClickPane(robot(150) - 20, robot(104), MouseButton::Left, ShiftState::Shift);
    session.ClickPane(500, 300, MouseButton::Right);
    session.RunUntil(12000);
    session.App.MouseMove(*session.Form1, {}, 250, 500);

    const testsupport::SimResult replay = session.Folder.Run(
        testsupport::ReadText(session.Folder.Path("game.sim")) +
        "dump\nsnap window window.bmp\nsnap backdrop backdrop.bmp\nsnap world world.bmp\n");
    ASSERT_EQ(replay.ExitCode, 0) << replay.Err;
    ASSERT_EQ(replay.Dumps.size(), 1u);
    EXPECT_EQ(replay.Out, app::DumpState(*session.Form1, session.App) + "\n");
    EXPECT_EQ(session.Folder.ReadBitmap("window.bmp"), session.Form1->Surface());
    EXPECT_EQ(session.Folder.ReadBitmap("backdrop.bmp"), session.Form2->Surface());
    EXPECT_EQ(session.Folder.ReadBitmap("world.bmp"), session.Form1->Ui().Image1->Picture());
    // The session did something worth replaying: two selected robots, a building more.
    EXPECT_GT(replay.Last()["counts"]["buildings"].Int(), 1);
}

} // namespace
