// The application's loop duties on the headless backend: timer deadlines,
// skipped late ticks, delivery order, and errors reaching the error box.
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Error.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/controls/Image.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TinyFont.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::Application;
using platform::Form;
using platform::HeadlessBackend;
using platform::Timer;

// App is built from Backend and Text, so both stand before it: members are constructed in
// declaration order and destroyed in reverse. Each test makes its own Fixture, so its clock starts
// at 0 and no timer, form or logged error carries over.
struct Fixture {
    HeadlessBackend Backend;
    platform::GlyphTextRenderer Text{testsupport::TinyFont()};
    Application App{Backend, Text, "erzfront"};
};

TEST(ApplicationTimers, DeadlinesAreAbsoluteAndMissedOnesAreSkipped) {
    Fixture f;
    Form& form = f.App.CreateForm<Form>("Main", 100, 100);
    Timer& timer = form.AddTimer(100);
    int ticks = 0;
    timer.OnTimer = [&](Timer&) { ++ticks; };
    // A first deadline is the creation time plus the interval, here 0 + 100.
    EXPECT_EQ(timer.NextDue(), 100);

    // The time to fire for is passed in, so this test never has to move the backend's clock.
    f.App.FireDueTimers(99);
    EXPECT_EQ(ticks, 0);
    f.App.FireDueTimers(130); // late by 30: delivered, next stays on the 100 grid
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.NextDue(), 200);
    f.App.FireDueTimers(1050); // 200 .. 1000 all passed: one tick, the rest skipped
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(timer.NextDue(), 1100);
    // A tick is due at its deadline exactly, not only after it, and the next deadline must then
    // lie strictly later: 1200, not 1100 again.
    f.App.FireDueTimers(1100);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(timer.NextDue(), 1200);
}

TEST(ApplicationTimers, TicksDueTogetherGoInCreationOrderAndDisabledTimersWait) {
    Fixture f;
    Form& form = f.App.CreateForm<Form>("Main", 10, 10);
    std::string order;
    Timer& slow = form.AddTimer(100);
    Timer& fast = form.AddTimer(50);
    Timer& off = form.AddTimer(50);
    slow.OnTimer = [&](Timer&) { order += 'S'; };
    fast.OnTimer = [&](Timer&) { order += 'F'; };
    // This timer switches itself off from inside its own handler, while the due ticks are still
    // being delivered, so it adds a single O.
    off.OnTimer = [&](Timer& t) {
        order += 'O';
        t.SetEnabled(false);
    };
    // At 50 fast and off are due and give FO, at 100 slow and fast give SF because slow was made
    // first, and at 150 fast alone gives F.
    f.App.FireDueTimers(50);
    f.App.FireDueTimers(100);
    f.App.FireDueTimers(150);
    EXPECT_EQ(order, "FOSFF");
    // Slow and fast both come next at 200. The disabled timer has no say in the deadline.
    EXPECT_EQ(f.App.NextDeadline(), 200);

    // The clock itself has to move here, because enabling a timer reads the current time: 1000 +
    // 50, with nothing left of the grid it had before.
    f.Backend.AdvanceTo(1000);
    off.SetEnabled(true); // a restarted timer counts from now
    EXPECT_EQ(off.NextDue(), 1050);
}

TEST(ApplicationTimers, TimersDueCloseTogetherWakeTheLoopOnce) {
    Fixture f;
    Form& form = f.App.CreateForm<Form>("Main", 10, 10);
    std::string order;
    Timer& fast = form.AddTimer(50); // due 50, 100, 150 ...
    // The clock moves before the timer is made, since a timer's grid starts at its creation. That
    // puts the two grids 3 ms apart.
    f.Backend.AdvanceTo(3);
    Timer& slow = form.AddTimer(100); // made 3 ms later: due 103, 203 ...
    f.Backend.AdvanceTo(20);
    Timer& late = form.AddTimer(250); // due 270: too far after fast's 250
    fast.OnTimer = [&](Timer&) { order += 'F'; };
    slow.OnTimer = [&](Timer&) { order += 'S'; };
    late.OnTimer = [&](Timer&) { order += 'L'; };

    // Each wake-up the loop would wait for, and the ticks it delivers.
    const struct {
        std::int64_t Wake;
        const char* Ticks;
    } turns[] = {{50, "F"}, {103, "FS"}, {150, "F"}, {203, "FS"}, {250, "F"}, {270, "L"}};
    for (const auto& turn : turns) {
        order.clear();
        // The loop sleeps to the later of two deadlines that lie close together: fast is due at
        // 100 and slow at 103, so the wake-up is at 103 and delivers both. The 20 ms between 250
        // and 270 are too many, and each gets its own wake-up. A wrong wake-up would make the
        // later turns meaningless, hence the ASSERT.
        ASSERT_EQ(f.App.NextDeadline(), turn.Wake);
        f.App.FireDueTimers(turn.Wake);
        EXPECT_EQ(order, turn.Ticks) << "at " << turn.Wake;
    }
    // The tick that waited keeps its own 50 ms grid.
    EXPECT_EQ(fast.NextDue(), 300);
}

TEST(ApplicationErrors, AHandlerErrorIsShownWithAFullStopAndTheLoopGoesOn) {
    Fixture f;
    Form& form = f.App.CreateForm<Form>("Main", 10, 10);
    Timer& timer = form.AddTimer(10);
    int after = 0;
    timer.OnTimer = [&](Timer&) {
        // Counted before the throw, so that it shows the calls made, not the calls that finished.
        ++after;
        throw platform::FileOpenError("lev1.dat");
    };
    f.App.FireDueTimers(10);
    // A second tick arrives only if the one that threw still moved its timer's deadline on and
    // left the timer enabled.
    f.App.FireDueTimers(20);
    EXPECT_EQ(after, 2);
    ASSERT_EQ(f.App.ErrorLog().size(), 2u);
    EXPECT_EQ(f.App.ErrorLog()[0], "Datei lev1.dat kann nicht geöffnet werden.");
}

TEST(ApplicationErrors, TheBoxShowsTheWholeTextOfALineWithANulByte) {
    Fixture f;
    Form& form = f.App.CreateForm<Form>("Main", 10, 10);
    Timer& timer = form.AddTimer(10);
    // The literal is split because "\05" would be read as one octal escape. The length 3 is given
    // because the constructor without it would stop at the NUL byte.
    const std::string line("1\0"
                           "5",
                           3);
    timer.OnTimer = [&](Timer&) { throw platform::ConversionError(line); };
    f.App.FireDueTimers(10);
    ASSERT_EQ(f.App.ErrorLog().size(), 1u);
    // Both sides are compared by length as well as content, so a message cut off at the NUL would
    // fail here.
    EXPECT_EQ(f.App.ErrorLog()[0], "'" + line + "' ist kein gültiger Integerwert.");
}

TEST(ApplicationErrors, AnErrorInTheShowHandlerStillShowsTheWindowCentred) {
    Fixture f;
    Form& form = f.App.CreateForm<Form>("Main", 800, 584);
    form.Position = platform::FormPosition::ScreenCenter;
    form.OnShow = [] { throw platform::InvalidBitmapError(); };
    f.App.ShowMainForm();
    EXPECT_TRUE(form.Visible());
    // The numbers fit a 1024 x 768 screen: (1024 - 800) / 2 = 112 and (768 - 584) / 2 = 92.
    EXPECT_EQ(form.Left(), 112);
    EXPECT_EQ(form.Top(), 92);
    ASSERT_EQ(f.App.ErrorLog().size(), 1u);
    EXPECT_EQ(f.App.ErrorLog()[0], "Bitmap ist ungültig.");
}

TEST(ApplicationLoop, ClosingTheMainFormEndsTheLoopAndOtherFormsDoNot) {
    Fixture f;
    Form& main = f.App.CreateForm<Form>("Main", 10, 10);
    Form& backdrop = f.App.CreateForm<Form>("Backdrop", 10, 10);
    // The main form is the one created first; nothing else marks it here. The other form is closed
    // first, while the loop still counts as running.
    f.App.CloseRequested(backdrop);
    EXPECT_FALSE(f.App.Terminated());
    // Shows that the request was carried out, so the loop did not go on merely because the request
    // was ignored.
    EXPECT_TRUE(backdrop.Closed());
    f.App.CloseRequested(main);
    EXPECT_TRUE(f.App.Terminated());
}

TEST(ApplicationHints, AControlHintShowsOnlyAfterTheMouseRests) {
    Fixture f;
    Form& form = f.App.CreateForm<Form>("Main", 200, 100);
    auto& icon = form.Add<platform::Image>("Icon");
    icon.SetBounds(10, 10, 30, 20);
    icon.Hint = "Energie";
    icon.ShowHint = true;
    f.App.ShowMainForm();
    // The point lies inside the icon, which covers x 10 to 40 and y 10 to 30. The move happens at
    // time 0, so the pause ends at HintPauseMs itself.
    f.App.MouseMove(form, platform::ShiftState::None, 15, 15);
    EXPECT_FALSE(form.Hint().has_value());
    EXPECT_EQ(f.App.NextDeadline(), Application::HintPauseMs);
    f.App.ShowDueHint(Application::HintPauseMs - 1);
    EXPECT_FALSE(form.Hint().has_value());
    f.App.ShowDueHint(Application::HintPauseMs);
    ASSERT_TRUE(form.Hint().has_value());
    EXPECT_EQ(form.Hint()->Text, "Energie");
    // With the hint shown and no timer in this form, the loop has nothing to wait for, which is
    // reported as -1.
    EXPECT_EQ(f.App.NextDeadline(), -1);
    // Moving within the same control keeps it; moving away hides it.
    f.App.MouseMove(form, platform::ShiftState::None, 20, 16);
    EXPECT_TRUE(form.Hint().has_value());
    f.App.MouseMove(form, platform::ShiftState::None, 150, 80);
    EXPECT_FALSE(form.Hint().has_value());
    EXPECT_EQ(f.App.NextDeadline(), -1);
}

// The game clock against the backend's: speed multiplies, a pause stands
// still, and deadlines on the game clock map back to the first wall moment
// at which they have come.
TEST(ApplicationPace, TheGameClockRunsAtTheSpeedAndStandsWhilePaused) {
    Fixture f;
    Form& form = f.App.CreateForm<Form>("Main", 10, 10);
    Timer& timer = form.AddTimer(50);
    // The steps build on each other. A pause lasts until every holder has let go, so the game
    // clock stays at 70 until the page is shown again. An unknown speed leaves 4x in force: one
    // wall millisecond later the clock has gone from 90 to 94.
    const struct {
        const char* Step;
        std::function<void(Application&)> Do;
        std::int64_t Wall;  // the backend's clock after the step
        std::int64_t Game;  // the game clock then
        // A wall time, rounded up so that the loop never wakes too early: at wall 2505 the tick at
        // game 100 is 10 game ms off, 10 / 4 = 2.5, so 2508. While paused it is -1.
        std::int64_t Woken; // when the loop wakes for the timer's next tick
    } steps[] = {
        {"1x: the game clock is the backend's", [](Application&) {}, 30, 30, 50},
        // The tick at 50 came; the next, at 100, is 30 game ms ahead: 8 ms of the wall.
        {"4x from 30", [](Application& app) { app.SetSpeed(4); }, 40, 70, 48},
        {"paused at 40",
         [](Application& app) { app.HoldStill(platform::PauseHolder::Player, true); }, 1040, 70,
         -1},
        {"the page hidden too",
         [](Application& app) { app.HoldStill(platform::PauseHolder::HiddenPage, true); }, 2000, 70,
         -1},
        {"the player goes on, the page still hidden",
         [](Application& app) { app.HoldStill(platform::PauseHolder::Player, false); }, 2500, 70,
         -1},
        {"shown again at 2500: on from 70 at 4x",
         [](Application& app) { app.HoldStill(platform::PauseHolder::HiddenPage, false); }, 2505,
         90, 2508},
        {"an unknown speed is no speed", [](Application& app) { app.SetSpeed(3); }, 2506, 94, 2508},
    };
    for (const auto& s : steps) {
        // The change comes before the clock moves, so it takes effect at the wall time of the
        // previous step: 4x set at 30 gives 30 + 10 * 4 = 70 at wall 40.
        s.Do(f.App);
        f.Backend.AdvanceTo(s.Wall);
        // Timer deadlines lie on the game clock, so the game time is passed here, not the
        // backend's.
        f.App.FireDueTimers(f.App.GameNowMs());
        EXPECT_EQ(f.App.GameNowMs(), s.Game) << s.Step;
        EXPECT_EQ(f.App.NextDeadline(), s.Woken) << s.Step;
    }
    // One tick, at 50, and none while paused.
    EXPECT_EQ(timer.NextDue(), 100);
}

TEST(ApplicationPace, PaceKeysAreTakenWithoutCtrlOrAltAndNeverReachTheForm) {
    const struct {
        int Key;
        platform::ShiftState Shift;
        bool Taken;
    } cases[] = {
        {platform::keys::P, platform::ShiftState::None, true},
        {platform::keys::Pause, platform::ShiftState::Shift, true},
        {platform::keys::OemPlus, platform::ShiftState::Shift, true},
        {platform::keys::Add, platform::ShiftState::None, true},
        {platform::keys::OemMinus, platform::ShiftState::None, true},
        {platform::keys::Subtract, platform::ShiftState::None, true},
        {platform::keys::OemPlus, platform::ShiftState::Ctrl, false},
        {platform::keys::OemMinus, platform::ShiftState::Alt, false},
        {platform::keys::P, platform::ShiftState::Ctrl, false},
        {'Q', platform::ShiftState::None, false},
        {platform::keys::F5, platform::ShiftState::None, false},
    };
    for (const auto& c : cases) {
        // A fresh application for each key, so that no case starts from the pace the one before it
        // left.
        Fixture f;
        Form& form = f.App.CreateForm<Form>("Main", 10, 10);
        int reached = 0;
        form.KeyPreview = true;
        form.OnKeyDown = [&](int, platform::ShiftState) { ++reached; };
        f.App.ShowMainForm();
        // Between the slowest and the fastest, so that each key changes the pace.
        f.App.SetSpeed(2);
        const platform::Pace before = f.App.CurrentPace();
        f.App.KeyDown(form, c.Key, c.Shift);
        EXPECT_EQ(reached, c.Taken ? 0 : 1) << c.Key;
        // A pace holds both the speed and the pause, so one comparison covers either kind of key.
        EXPECT_EQ(f.App.CurrentPace() != before, c.Taken) << c.Key;
    }
}

// What the window system shows: the form's picture as presented.
class Screen : public HeadlessBackend {
public:
    // Copies only the changed rectangle, so the rest of Shown keeps what earlier calls brought. As
    // Shown is filled from the form's surface and nowhere else, the sign can reach it only if it
    // is in that surface during this call.
    void Present(Form& form, const platform::Rect& changed) override {
        if (Shown.Width() != form.Surface().Width()) {
            Shown = platform::Bitmap(form.Surface().Width(), form.Surface().Height());
        }
        platform::Canvas(Shown).CopyRect(changed, form.Surface(), changed);
    }
    platform::Bitmap Shown{1, 1};
};

TEST(ApplicationPace, TheSignShowsOnTheScreenOnlyWhilePausedOrFaster) {
    Screen screen;
    platform::GlyphTextRenderer text{testsupport::TinyFont()};
    Application app{screen, text, "erzfront"};
    Form& form = app.CreateForm<Form>("Main", 120, 60);
    app.ShowMainForm();
    const platform::Rect pane{10, 10, 110, 50};
    app.SetPaceSign(form, pane, [](platform::Pace pace) {
        return pace.Paused ? std::string("II") : std::to_string(pace.Speed) + "x";
    });
    // A copy taken while no sign shows, to compare both the form and the screen with later.
    const platform::Bitmap picture = form.Surface();
    EXPECT_TRUE(app.PaceSignArea().IsEmpty());

    for (const auto& [what, change] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"paused", [&] { app.HoldStill(platform::PauseHolder::Player, true); }},
             {"at 2x", [&] {
                  // The pause has to end first, or the sign would go on reading II instead of 2x.
                  app.HoldStill(platform::PauseHolder::Player, false);
                  app.SetSpeed(2);
              }}}) {
        change();
        const platform::Rect sign = app.PaceSignArea();
        ASSERT_FALSE(sign.IsEmpty()) << what;
        // In the pane's top right-hand corner.
        EXPECT_GT(sign.Left, pane.Left + pane.Width() / 2) << what;
        EXPECT_LT(sign.Bottom, pane.Top + pane.Height() / 2) << what;
        int ink = 0;
        for (int y = sign.Top; y < sign.Bottom; ++y) {
            for (int x = sign.Left; x < sign.Right; ++x) {
                ink += screen.Shown.Pixel(x, y) == platform::Rgb(255, 255, 0) ? 1 : 0;
            }
        }
        // Some yellow is enough; an exact count would tie the test to the font's glyph shapes.
        EXPECT_GT(ink, 0) << what;
        // The form's own picture never holds it.
        EXPECT_EQ(form.Surface(), picture) << what;
    }
    // Back at 1x and running, the screen shows the picture again.
    app.SetSpeed(1);
    EXPECT_TRUE(app.PaceSignArea().IsEmpty());
    // The whole picture is compared, so taking the sign away must also have presented the area it
    // covered.
    EXPECT_EQ(screen.Shown, picture);
}

} // namespace
