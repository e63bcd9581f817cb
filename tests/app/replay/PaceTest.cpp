// Pause, speed and the sleeping loop, on the game's own message loop over a
// headless window system whose wall clock jumps from one wake-up to the next
// and whose input comes at set times: what each pace delivers, what the loop
// waits for while it sleeps, and that sleeping changes nothing the player sees.
#include "app/forms/TForm1.h"
#include "app/forms/TForm2.h"
#include "app/replay/Recorder.h"
#include "app/script/GameSession.h"
#include "app/script/RecordingNotes.h"
#include "app/script/StateJson.h"
#include "art/builtin/BuiltinFont.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/SimHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::Application;
using platform::MouseButton;
using platform::ShiftState;

// The map pane's top-left corner in the main window's client area.
constexpr int PaneLeft = 3;
constexpr int PaneTop = 22;

// A window system with input at set times of its wall clock; after the last
// event it closes the game at EndAt.
class InputAtTimes : public platform::HeadlessBackend {
public:
    struct Event {
        std::int64_t At;
        std::function<void(Application&)> Do;
    };

    bool WaitEvents(Application& app, std::int64_t deadlineMs) override {
        ++Wakes;
        const std::int64_t event = m_next < Events.size() ? Events[m_next].At : EndAt;
        if (deadlineMs >= 0 && deadlineMs < event) {
            AdvanceTo(std::max(NowMs(), deadlineMs));
            return false;
        }
        AdvanceTo(std::max(NowMs(), event));
        if (m_next < Events.size()) {
            Events[m_next++].Do(app);
        } else {
            app.Terminate();
        }
        return true;
    }

    std::vector<Event> Events;
    std::int64_t EndAt = 0;
    int Wakes = 0;

private:
    std::size_t m_next = 0;
};

// Which ticks reached the game, in order, with the input between them.
class DeliveryLog : public platform::DeliveryObserver {
public:
    explicit DeliveryLog(const app::GameSession& session) : m_session(session) {}

    void TimerTick(const platform::Timer& timer) override {
        app::TForm1& form = *m_session.MainForm();
        if (&timer == &form.Timer1()) {
            Entries.emplace_back("timer1");
        } else if (&timer == &form.Timer2()) {
            Entries.emplace_back("timer2");
        } else if (&timer == &form.Animate()) {
            Entries.emplace_back("animate");
        } else {
            Entries.emplace_back("backdrop");
        }
    }
    void MouseDown(const platform::Control&, MouseButton, ShiftState, int, int) override {
        Entries.emplace_back("input");
    }
    void MouseMove(const platform::Control&, ShiftState, int, int) override {
        Entries.emplace_back("input");
    }
    void KeyDown(const platform::Form&, int key, ShiftState) override {
        Entries.emplace_back("key " + std::to_string(key));
    }
    void Repaint(const platform::Form&, const platform::Rect&) override {}

    // How often the entry occurs between the n-th and the (n+1)-th input or mark.
    int CountBetweenInputs(const std::string& entry, int n) const {
        int inputs = 0;
        int count = 0;
        for (const std::string& e : Entries) {
            if (e == "input" || e == "mark" || e.rfind("key", 0) == 0) {
                ++inputs;
            } else if (inputs == n && e == entry) {
                ++count;
            }
        }
        return count;
    }

    std::vector<std::string> Entries;

private:
    const app::GameSession& m_session;
};

struct LoopGame {
    testsupport::SimFolder Folder;
    InputAtTimes Window;
    platform::GlyphTextRenderer Text{art::BuiltinFont()};
    app::GameSession Session{Window, Text, render::DataFolder(Folder.Path())};
    Application& App = Session.App();

    // sleeping: the loop may sleep past quiet ticks, as the game runs.
    void Play(bool sleeping = true) {
        Session.Start(app::SessionStart{7, nullptr, nullptr});
        if (!sleeping) {
            App.SetQuietTicks(nullptr);
        }
        Session.Run();
    }
    app::TForm1& Form1() { return *Session.MainForm(); }
    void At(std::int64_t time, std::function<void(Application&)> what) {
        Window.Events.push_back({time, std::move(what)});
    }
    void KeyAt(std::int64_t time, int key) {
        At(time, [this, key](Application& app) { app.KeyDown(Form1(), key, {}); });
    }
    void ClickAt(std::int64_t time, int x, int y, MouseButton button = MouseButton::Left) {
        At(time, [this, x, y, button](Application& app) {
            app.MouseDown(Form1(), button, {}, PaneLeft + x, PaneTop + y);
        });
    }
    void MoveAt(std::int64_t time) {
        At(time, [this](Application& app) { app.MouseMove(Form1(), {}, 400, 200); });
    }
};

TEST(Pace, TenSecondsAtFourTimesDeliverEightHundredTicksOfTheFiftyMillisecondTimer) {
    for (const bool sleeping : {true, false}) {
        LoopGame game;
        DeliveryLog log(game.Session);
        game.At(500, [&](Application& app) { app.SetObserver(&log); });
        game.MoveAt(1000);
        game.KeyAt(1000, platform::keys::OemPlus);
        game.KeyAt(1000, platform::keys::Add); // 4x from 1000 on
        game.MoveAt(11000);
        game.Window.EndAt = 11000;
        game.Play(sleeping);

        EXPECT_EQ(game.App.CurrentPace(), (platform::Pace{false, 4})) << sleeping;
        // Game time 1000 to 41000 (a tick due with an input comes after it):
        // 800 ticks of 50 ms, 400 of 100 ms, 160 of 250 ms.
        EXPECT_EQ(log.CountBetweenInputs("timer2", 1), 800) << sleeping;
        EXPECT_EQ(log.CountBetweenInputs("timer1", 1), 400) << sleeping;
        EXPECT_EQ(log.CountBetweenInputs("animate", 1), 160) << sleeping;
        // The pace keys never reach the game's handler nor its observer.
        EXPECT_EQ(std::count_if(log.Entries.begin(), log.Entries.end(),
                                [](const std::string& e) { return e.rfind("key", 0) == 0; }),
                  0);
    }
}

TEST(Pace, MinusStepsDownAndTheSpeedStaysWithinOneToEight) {
    const struct {
        const char* Keys;
        int Speed;
    } cases[] = {{"+", 2}, {"++++++", 8}, {"+++-", 4}, {"-", 1}, {"++-+-", 2}};
    for (const auto& c : cases) {
        LoopGame game;
        std::int64_t at = 100;
        for (const char* k = c.Keys; *k != '\0'; ++k) {
            game.KeyAt(at, *k == '+' ? platform::keys::OemPlus : platform::keys::Subtract);
            at += 10;
        }
        game.Window.EndAt = at;
        game.Play();
        EXPECT_EQ(game.App.CurrentPace().Speed, c.Speed) << c.Keys;
    }
}

TEST(Pace, ATenSecondPauseDeliversNoTickWakesSeldomAndLeavesNoBurst) {
    for (const int key : {platform::keys::P, platform::keys::Pause}) {
        LoopGame game;
        DeliveryLog log(game.Session);
        game.At(500, [&](Application& app) { app.SetObserver(&log); });
        // Between two ticks, so that none is due as the game stops.
        game.At(1010, [&](Application& app) {
            log.Entries.emplace_back("mark");
            app.KeyDown(game.Form1(), key, {});
        });
        int wakesBefore = 0;
        game.At(1011, [&](Application&) { wakesBefore = game.Window.Wakes; });
        int wakesPaused = 0;
        game.At(11010, [&](Application& app) {
            wakesPaused = game.Window.Wakes - wakesBefore;
            EXPECT_TRUE(app.CurrentPace().Paused);
            log.Entries.emplace_back("mark");
            app.KeyDown(game.Form1(), key, {});
        });
        game.MoveAt(12010);
        game.Window.EndAt = 12010;
        // Ticks at their time, so that each wake-up would deliver what is due.
        game.Play(false);

        // Nothing between the two presses of the key.
        for (const char* timer : {"timer1", "timer2", "animate"}) {
            EXPECT_EQ(log.CountBetweenInputs(timer, 1), 0) << timer;
        }
        // Game time 1010 to 2010 after the pause: a second's ticks, no more.
        EXPECT_EQ(log.CountBetweenInputs("timer2", 2), 20);
        EXPECT_EQ(log.CountBetweenInputs("timer1", 2), 10);
        EXPECT_EQ(log.CountBetweenInputs("animate", 2), 4);
        // Held still, the loop looks round at most once a second.
        EXPECT_LE(wakesPaused, 11);
        EXPECT_FALSE(game.App.CurrentPace().Paused);
    }
}

TEST(Pace, InputDuringAPauseIsRecordedAndCarriedOutAfterIt) {
    LoopGame game;
    std::unique_ptr<app::Recorder> recorder =
        app::Recorder::Create(game.Folder.Path("game.sim").string(), "9.9", "a day");
    game.KeyAt(1000, platform::keys::P);
    game.ClickAt(2000, 165, 77);                      // the robot at (150, 62)
    game.ClickAt(3000, 600, 300, MouseButton::Right); // sent away
    int xWhilePaused = 0;
    game.At(8000, [&](Application& app) {
        xWhilePaused = game.Form1().GetGame().State.Units[1].X;
        app.KeyDown(game.Form1(), platform::keys::P, {});
    });
    game.MoveAt(9000);
    // The tick due with the move comes after it, and then the game ends.
    game.Window.EndAt = 9001;
    game.Session.Start(app::SessionStart{7, recorder.get(), nullptr});
    game.Session.Run();
    recorder.reset();

    EXPECT_EQ(xWhilePaused, 150);
    // Game time 1000 to 2000 after the pause, the tick due at the pause's
    // moment included: eleven steps of 4 pixels.
    EXPECT_EQ(game.Form1().GetGame().State.Units[1].X, 194);
    const std::string recording = testsupport::ReadText(game.Folder.Path("game.sim"));
    const std::size_t left = recording.find("\nclick 165 77\n");
    const std::size_t right = recording.find("\nclick 600 300 right\n");
    ASSERT_NE(left, std::string::npos) << recording;
    ASSERT_NE(right, std::string::npos) << recording;
    // Nothing between the two clicks: no tick came in the pause.
    EXPECT_EQ(right, left + std::string("\nclick 165 77").size()) << recording;
    // The pace key is the player's: not in the recording.
    EXPECT_EQ(recording.find("key 80"), std::string::npos) << recording;
    // The recording replays to the state the game reached.
    const testsupport::SimResult replay = game.Folder.Run(recording + "dump\n");
    EXPECT_EQ(replay.Err, "");
    ASSERT_EQ(replay.Dumps.size(), 1u);
    EXPECT_EQ(testsupport::UnitInSlot(replay.Last(), 1)["x"].Int(), 194);
}

// Counts the ticks each timer delivered, passing every delivery on to the
// recorder: the loop's own log beside what the recorder writes.
class CountingTee : public platform::DeliveryObserver {
public:
    CountingTee(platform::DeliveryObserver& next, const app::GameSession& session)
        : m_next(next), m_session(session) {}
    void TimerTick(const platform::Timer& timer) override {
        app::TForm1& form = *m_session.MainForm();
        const int index = &timer == &form.Timer1()    ? 0
                          : &timer == &form.Timer2()  ? 1
                          : &timer == &form.Animate() ? 2
                                                      : 3;
        ++Ticks[static_cast<std::size_t>(index)];
        m_next.TimerTick(timer);
    }
    void MouseDown(const platform::Control& c, MouseButton b, ShiftState s, int x, int y) override {
        m_next.MouseDown(c, b, s, x, y);
    }
    void MouseMove(const platform::Control& c, ShiftState s, int x, int y) override {
        m_next.MouseMove(c, s, x, y);
    }
    void KeyDown(const platform::Form& f, int key, ShiftState s) override {
        m_next.KeyDown(f, key, s);
    }
    void Repaint(const platform::Form& f, const platform::Rect& a) override {
        m_next.Repaint(f, a);
    }
    void TurnDone() override { m_next.TurnDone(); }

    std::array<int, 4> Ticks{};

private:
    platform::DeliveryObserver& m_next;
    const app::GameSession& m_session;
};

TEST(Runs, ARecordingWithRunsReplaysWhatTheLoopDelivered) {
    for (const bool sleeping : {true, false}) {
        LoopGame game;
        std::unique_ptr<app::Recorder> recorder =
            app::Recorder::Create(game.Folder.Path("game.sim").string(), "9.9", "a day");
        CountingTee tee(*recorder, game.Session);
        game.At(300, [&](Application& app) { app.SetObserver(&tee); });
        game.ClickAt(400, 165, 77);                      // the robot
        game.ClickAt(450, 600, 300, MouseButton::Right); // sent away
        game.ClickAt(500, 75, 75);                       // the headquarters
        game.At(550, [&](Application& app) {             // a robot bought: production
            app.MouseDown(game.Form1(), MouseButton::Left, {}, 190, 490);
        });
        game.KeyAt(2000, platform::keys::OemPlus); // 2x
        game.KeyAt(4000, platform::keys::P);
        game.ClickAt(5000, 165, 77);
        game.KeyAt(7000, platform::keys::P);
        game.KeyAt(8000, platform::keys::OemPlus); // 4x
        // A busy machine: the loop comes 700 ms late, ticks are skipped.
        game.At(9000, [&](Application&) { game.Window.AdvanceTo(9700); });
        game.KeyAt(11000, platform::keys::OemMinus);
        game.MoveAt(16000);
        game.Window.EndAt = 16001;
        game.Session.Open(app::SessionStart{7, recorder.get(), nullptr});
        // Ticks due before the window shows come in the start-up's pump (`early`).
        game.Window.AdvanceTo(260);
        game.Session.Show();
        if (!sleeping) {
            game.App.SetQuietTicks(nullptr);
        }
        game.Session.Run();
        game.App.SetObserver(nullptr);
        recorder.reset();

        const std::string recording = testsupport::ReadText(game.Folder.Path("game.sim"));
        EXPECT_NE(recording.find("\nearly timer2\n"), std::string::npos) << recording;
        EXPECT_NE(recording.find("\nrun "), std::string::npos) << recording;
        // The replay delivers as many ticks of each timer as the loop did
        // after the observer came: the dump's state and the picture match.
        const testsupport::SimResult replay =
            game.Folder.Run(recording + "snap window replay.bmp\ndump\n");
        EXPECT_EQ(replay.ExitCode, 0) << sleeping;
        EXPECT_EQ(replay.Err, "") << sleeping;
        ASSERT_EQ(replay.Dumps.size(), 1u);
        EXPECT_EQ(replay.Out, app::DumpState(game.Form1(), game.App) + "\n") << sleeping;
        EXPECT_EQ(game.Folder.ReadBitmap("replay.bmp"), game.Form1().Surface()) << sleeping;
        // The loop gave many ticks; sleeping, it wrote far fewer lines.
        const int ticks = tee.Ticks[0] + tee.Ticks[1] + tee.Ticks[2];
        EXPECT_GT(ticks, 300) << sleeping;
        if (sleeping) {
            EXPECT_LT(std::count(recording.begin(), recording.end(), '\n'), ticks / 2);
        }
    }
}

// The level as shipped, changed by lines added before its last entry.
std::string LevelWith(const std::vector<std::string>& extra) {
    std::vector<std::string> lines{"1500", "1500"};
    const auto add = [&lines](const std::vector<std::string>& more) {
        lines.insert(lines.end(), more.begin(), more.end());
    };
    add({"st", "1", "330", "230", "st", "2", "860", "120", "st", "3", "420", "640"});
    add(extra);
    add({"hq", "1", "60", "60", "arrob", "1", "150", "62", "arrob", "2", "150", "104"});
    return testsupport::LevelText(lines);
}

struct SleepCase {
    const char* What;
    std::vector<std::string> Level;
    // Changes the game after the level is loaded (nothing when empty).
    std::function<void(play::Game&)> Change;
    // The game time of the first tick that may change something; -1 for none.
    std::int64_t First;
};

TEST(Sleep, TheLoopWaitsForTheFirstTickThatMayChangeSomething) {
    // After start at 0 and the backdrop's tick: Timer1 due at 100, Timer2 at
    // 50, animate at 250, every 100, 50 and 250 ms.
    const SleepCase cases[] = {
        {"the level as shipped: nothing to pay, nothing moves", {}, {}, -1},
        // 50 counts: the 50th tick of Timer2 pays.
        {"a power plant", {"en", "4", "700", "300"}, {}, 50 + 49 * 50},
        {"a power plant counted to 30 already",
         {"en", "4", "700", "300"},
         [](play::Game& g) { g.State.Buildings[4].Counter = 30; },
         50 + 19 * 50},
        // Two counts a tick: the 25th pays; three: the 17th (48, then 49, 50).
        {"a mine on two deposits",
         {"st", "2", "332", "232", "MELA", "5", "330", "230"},
         {},
         50 + 24 * 50},
        {"a mine on three deposits",
         {"st", "2", "332", "232", "st", "3", "334", "234", "MELA", "5", "330", "230"},
         {},
         50 + 16 * 50},
        {"a power plant in slot 51 earns nothing", {"en", "51", "700", "300"}, {}, -1},
        {"a moving unit", {}, [](play::Game& g) { g.State.Units[1].TargetX = 400; }, 100},
        // 150 div 4 = 37, 152 div 4 = 38: never arrives, redrawn every tick.
        {"a unit resting beside its target",
         {},
         [](play::Game& g) { g.State.Units[1].TargetX = 152; },
         100},
        {"a helicopter on its way",
         {"lheli", "3", "300", "250"},
         [](play::Game& g) { g.State.Units[3].TargetY = 400; },
         100},
        {"a unit in production", {}, [](play::Game& g) { g.State.Buildings[1].Order = 1; }, 100},
        {"a build order within reach",
         {},
         [](play::Game& g) {
             g.State.Units[2].BuildOrder = 11;
             g.State.Units[2].TargetX = g.State.Units[2].X + 4;
             g.State.Units[2].TargetY = g.State.Units[2].Y;
         },
         50},
    };
    for (const SleepCase& c : cases) {
        LoopGame game;
        game.Folder.Write("lev1.dat", LevelWith(c.Level));
        game.Session.Start(app::SessionStart{7, nullptr, nullptr});
        game.App.FireTimer(game.Session.Backdrop()->Timer1());
        if (c.Change) {
            c.Change(game.Form1().GetGame());
        }
        EXPECT_EQ(game.App.FirstChangingTick(), c.First) << c.What;
    }
}

TEST(Sleep, TheBackdropsTimerStillOnKeepsTheLoopAwake) {
    LoopGame game;
    game.Session.Start(app::SessionStart{7, nullptr, nullptr});
    EXPECT_EQ(game.App.FirstChangingTick(), 100);
    // Paused, nothing is due; at 2x the first change comes in half the time.
    game.App.SetSpeed(2);
    EXPECT_EQ(game.App.NextDeadline(), 50);
    game.App.HoldStill(platform::PauseHolder::Player, true);
    EXPECT_EQ(game.App.NextDeadline(), -1);
}

// A random player: clicks, orders, purchases, keys and moves at random
// times, the same for the same seed.
void RandomPlayer(LoopGame& game, std::uint32_t seed, std::vector<std::string>& seen) {
    std::mt19937 rng(seed);
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::int64_t at = 200;
    for (int i = 0; i < 120; ++i) {
        at += below(4) == 0 ? below(6000) : below(300);
        const int kind = below(6);
        const int x = below(793);
        const int y = below(446);
        const int button = 480 + below(49);
        const int buttonX = 184 + 56 * below(6) + below(49);
        const int key = std::vector<int>{37, 38, 39, 40, 116}[static_cast<std::size_t>(below(5))];
        game.At(at, [&game, &seen, kind, x, y, buttonX, button, key](Application& app) {
            app::TForm1& form = game.Form1();
            switch (kind) {
            case 0:
                app.MouseDown(form, MouseButton::Left, {}, PaneLeft + x, PaneTop + y);
                break;
            case 1:
                app.MouseDown(form, MouseButton::Right, {}, PaneLeft + x, PaneTop + y);
                break;
            case 2:
                app.MouseDown(form, MouseButton::Left, {}, buttonX, button);
                break;
            case 3:
                app.KeyDown(form, key, {});
                break;
            default:
                app.MouseMove(form, {}, PaneLeft + x, PaneTop + y);
                break;
            }
            // The state and the window after the event.
            std::uint64_t picture = 1469598103934665603ULL;
            const platform::Bitmap& surface = form.Surface();
            for (int py = 0; py < surface.Height(); ++py) {
                for (int px = 0; px < surface.Width(); ++px) {
                    picture = (picture ^ surface.Pixel(px, py)) * 1099511628211ULL;
                }
            }
            seen.push_back(std::to_string(app::StateDigest(form, app)) + " " +
                           std::to_string(picture));
        });
    }
    game.Window.EndAt = at + 1;
}

TEST(Sleep, TheSleepingLoopGivesTheStateAndPicturesOfTicksAtTheirTime) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        std::vector<std::string> atTheirTime;
        std::vector<std::string> sleeping;
        int wakesAtTheirTime = 0;
        int wakesSleeping = 0;
        for (const bool sleep : {false, true}) {
            LoopGame game;
            // Three power plants and a mine on a deposit pay meanwhile.
            game.Folder.Write("lev1.dat",
                              LevelWith({"en", "4", "700", "300", "en", "5", "760", "300", "en",
                                         "6", "820", "300", "MELA", "7", "330", "230"}));
            std::vector<std::string>& seen = sleep ? sleeping : atTheirTime;
            RandomPlayer(game, seed, seen);
            game.Play(sleep);
            (sleep ? wakesSleeping : wakesAtTheirTime) = game.Window.Wakes;
        }
        ASSERT_EQ(sleeping.size(), atTheirTime.size()) << seed;
        for (std::size_t i = 0; i < sleeping.size(); ++i) {
            ASSERT_EQ(sleeping[i], atTheirTime[i]) << "seed " << seed << ", after event " << i + 1;
        }
        // Sleeping is the point: far fewer wake-ups.
        EXPECT_LT(wakesSleeping * 2, wakesAtTheirTime) << seed;
    }
}

} // namespace
