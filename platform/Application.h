// The application: creates forms, runs the message loop, delivers timer ticks,
// reports errors in the error box and holds the screen's cursor list, the
// random generator and the text renderer.
#pragma once

#include "platform/Backend.h"
#include "platform/Cursor.h"
#include "platform/Form.h"
#include "platform/InputFeed.h"
#include "platform/QuietTicks.h"
#include "platform/Random.h"
#include "platform/TextRenderer.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Sees every timer tick and input event just before the application hands it
// to a game handler, with the facts that handler receives. The point of a
// mouse event is in the control's own coordinates.
class DeliveryObserver {
public:
    virtual ~DeliveryObserver() = default;
    virtual void TimerTick(const Timer& timer) = 0;
    virtual void MouseDown(const Control& control, MouseButton button, ShiftState shift, int x,
                           int y) = 0;
    virtual void MouseMove(const Control& control, ShiftState shift, int x, int y) = 0;
    virtual void KeyDown(const Form& form, int key, ShiftState shift) = 0;
    // The window system asked for the area of the form (client coordinates) to be drawn again.
    virtual void Repaint(const Form& form, const Rect& area) = 0;
    // One turn of the loop has delivered what it had to; the next may be long in coming.
    virtual void TurnDone() {}
};

// Whether the window system's input reaches the game. HeldBack: the loop's
// own timer ticks and the window system's mouse and keys are dropped (closing
// a window still works), and an uncovered area is shown again from the
// surface as it is, without running the paint handler; ticks and input come
// from an InputFeed instead.
enum class WindowInput { Delivered, HeldBack };

// Who holds the game still: the player (the pause keys, the page's button),
// the page while it is hidden, or a list the player has opened over the game.
// The game runs only while nobody does.
enum class PauseHolder : unsigned { Player = 1, HiddenPage = 2, OpenList = 4 };

// The pace of the loop's game clock: whether it stands, and how many game
// milliseconds pass in one millisecond of the wall clock while it runs.
struct Pace {
    bool Paused = false;
    int Speed = 1;

    bool operator==(const Pace&) const = default;
};

// The speeds the player steps through, slowest first.
inline constexpr int PaceSpeeds[] = {1, 2, 4, 8};

class Application {
public:
    // exeName is the caption of the error box.
    Application(Backend& backend, TextRenderer& text, std::string exeName);
    ~Application();

    Backend& GetBackend() { return m_backend; }
    TextRenderer& Text() { return m_text; }
    Random& Rng() { return m_random; }
    const Random& Rng() const { return m_random; }

    // Seeds the generator from the clock.
    void Randomize();
    // Every later seeding "from the clock" uses this value instead, so that
    // two sessions fed the same input draw the same numbers.
    void PinClockSeed(std::uint32_t seed) { m_pinnedSeed = seed; }

    // The observer of deliveries (nullptr for none); it must outlive the application's use of it.
    void SetObserver(DeliveryObserver* observer) { m_observer = observer; }
    // The feed asked for deliveries after the window system's waiting events,
    // before the due ticks; it must outlive its use here. While a feed is
    // attached it is the game's only source of ticks and input: the window
    // system's are held back. nullptr detaches it and delivers them again.
    void SetInputFeed(InputFeed* feed) {
        m_feed = feed;
        m_windowInput = feed != nullptr ? WindowInput::HeldBack : WindowInput::Delivered;
    }
    WindowInput GetWindowInput() const { return m_windowInput; }

    // The answers of how many ticks change nothing but counts (nullptr for
    // none: every tick is delivered at its time); it must outlive its use here.
    void SetQuietTicks(const QuietTicks* quiet) { m_quiet = quiet; }

    // The game clock: milliseconds of the game, which the timers' deadlines
    // count. At 1x and running it is the backend's clock itself.
    std::int64_t GameNowMs() const { return GameAt(m_backend.NowMs()); }
    Pace CurrentPace() const { return Pace{m_pauses != 0, m_speed}; }
    // Holds the game still for the holder, or lets it go; the clock goes on
    // from where it stood, so no deadline has passed meanwhile.
    void HoldStill(PauseHolder holder, bool held);
    bool HeldBy(PauseHolder holder) const {
        return (m_pauses & static_cast<unsigned>(holder)) != 0;
    }
    // Sets the speed (one of PaceSpeeds); the game clock goes on from now at that speed.
    void SetSpeed(int speed);
    // The pace keys, which the loop takes for itself before the game or any
    // feed sees them: P and Pause pause and resume, + and - (main keyboard
    // and keypad) step the speed up and down; with Ctrl or Alt they are not
    // the loop's. Returns whether the key was one of them.
    bool TakePaceKey(int key, ShiftState shift);
    // The next speed in turn, after the fastest the slowest (the page's button).
    void CycleSpeed();
    // Draws a sign of the pace over the top right-hand corner of the area
    // (in the form's points) while the game is paused or faster than 1x: the
    // text the function gives for the pace, on the screen only; the form's
    // own picture never holds it. An empty text draws nothing.
    void SetPaceSign(Form& form, const Rect& area, std::function<std::string(Pace)> text);
    // The sign's rectangle on the form now; empty while none shows.
    Rect PaceSignArea();

    // Creates a form; the first one becomes the main form. A form whose layout
    // makes it visible is shown at once.
    template <class F, class... Args> F& CreateForm(Args&&... args) {
        auto form = std::make_unique<F>(*this, std::forward<Args>(args)...);
        F& ref = *form;
        AdoptForm(std::move(form));
        return ref;
    }
    Form* MainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }
    const std::vector<std::unique_ptr<Form>>& Forms() const { return m_forms; }

    // Shows the main form, then runs the message loop until it is closed.
    void Run();
    // Shows the main form (the part of Run before the loop).
    void ShowMainForm();
    bool Terminated() const { return m_terminated; }
    void Terminate() { m_terminated = true; }

    // Lets waiting messages run once, then returns.
    void ProcessMessages();

    // Runs an event or timer handler; whatever it throws goes to the error box.
    void Guard(const std::function<void()>& handler);
    // Shows the error box for an error in the game's words (ErrorBoxText):
    // our own errors by their text, the library's in German, at most
    // ErrorTextLimit characters. Throws nothing; the game goes on.
    void HandleException(const std::exception& error) noexcept;
    // Every error text shown, oldest first, as the box showed it.
    const std::vector<std::string>& ErrorLog() const { return m_errors; }
    // The same errors in the catalogue's ids (German), whatever the
    // language shown: what a state digest is taken over.
    const std::vector<std::string>& ErrorSources() const { return m_errorSources; }

    struct ErrorWords {
        std::string Shown;
        std::string Source;
    };

    // The screen's cursor list.
    void RegisterCursor(int id, CursorImage cursor);
    const CursorImage* FindCursor(int id) const;

    // The screen the forms are placed on: the window system's answer when the
    // application was made, or FallbackScreen when it could not tell.
    ScreenSize Screen() const { return m_screen; }

    // Timers, in creation order (ticks due together go in this order).
    void AddTimer(Timer* timer);
    void RemoveTimer(Timer* timer);
    // The earliest deadline of an enabled timer, on the game clock; -1 for none.
    std::int64_t NextTimerDue() const;
    // The game time of the first tick that is not known to be quiet (with no
    // answers of quiet ticks: the earliest deadline); -1 for none.
    std::int64_t FirstChangingTick() const;
    // When the loop wakes next, on the backend's clock: for the first tick
    // that may change something and any tick due within TimerSlackMs (game
    // milliseconds) after it, or for the pending tooltip; -1 for none.
    std::int64_t NextDeadline() const;
    // Delivers every tick due at game time now, each timer at most once, in creation order.
    void FireDueTimers(std::int64_t now);
    // Delivers, in time order, the quiet ticks the loop slept past that are
    // due by game time now.
    void CatchUp(std::int64_t now);
    // Delivers one tick of a timer now, as the loop would.
    void FireTimer(Timer& timer);
    // Shows the tooltip of the control the mouse rests on, once its pause is over.
    void ShowDueHint(std::int64_t now);

    // Runs the pending repaints of every form and presents what changed.
    void Flush();

    // Input routed from the backend; each runs under Guard and tracks the tooltip.
    void MouseDown(Form& form, MouseButton button, ShiftState shift, int x, int y);
    void MouseMove(Form& form, ShiftState shift, int x, int y);
    void KeyDown(Form& form, int key, ShiftState shift);
    void CloseRequested(Form& form);
    // The window system uncovered the area of the form: it is painted again
    // (shown again from the surface while its input is held back).
    void Exposed(Form& form, const Rect& area);
    // The window system put the area of a window just shown on screen for the
    // first time: it shows the surface as it is, which holds the form's first
    // paint and whatever was drawn on it since; the paint handler does not run.
    void FirstExposed(Form& form, const Rect& area);

    // How long the mouse rests on a control before its hint shows.
    static constexpr int HintPauseMs = 500;
    // How late a tick may come so that timers due close together wake the
    // loop once, as a system timer's coarse ticks let them fire together.
    // Timers made a millisecond apart would otherwise each wake it, for the
    // whole game: half as many wake-ups again for an idle game.
    static constexpr int TimerSlackMs = 10;
    // How long the loop sleeps at most while the game is held still or
    // nothing will change until input.
    static constexpr int LoopCheckMs = 1000;

private:
    void AdoptForm(std::unique_ptr<Form> form);
    // One turn of the message loop: paint, wait, deliver.
    void RunOnce();
    // Logs and shows the text that makeText gives, or the memory shortage
    // when making or keeping it fails.
    void ShowErrorText(const std::function<ErrorWords()>& makeText) noexcept;
    void UpdateCursor(Form& form, int x, int y);
    // The game clock at a time of the backend's clock, and back (the first
    // moment of the backend's clock at which the game time has come; -1
    // while paused or for no time).
    std::int64_t GameAt(std::int64_t wall) const;
    std::int64_t WallAt(std::int64_t game) const;
    // The clock goes on from now with the pace changed.
    void ChangePace(unsigned pauses, int speed);
    // Input is about to reach the game: the quiet ticks due by now go first,
    // and the plan they were quiet under ends.
    void BeforeInput();
    // Puts the pace sign over the changed region of the form on screen.
    void PresentWithSign(Form& form, Rect changed);

    Backend& m_backend;
    TextRenderer& m_text;
    std::string m_exeName;
    Random m_random;
    std::vector<std::unique_ptr<Form>> m_forms;
    std::vector<Timer*> m_timers;
    std::map<int, CursorImage> m_cursors;
    std::vector<std::string> m_errors;
    std::vector<std::string> m_errorSources;
    bool m_terminated = false;
    // While the box is being shown, a failing repaint is not reported again.
    bool m_showingError = false;
    std::optional<std::uint32_t> m_pinnedSeed;
    DeliveryObserver* m_observer = nullptr;
    WindowInput m_windowInput = WindowInput::Delivered;
    InputFeed* m_feed = nullptr;
    ScreenSize m_screen;

    // The game clock: m_gameAt at m_wallAt on the backend's clock, then
    // m_speed times as fast unless held still. Both start at 0, so that at
    // 1x and running the game clock is the backend's.
    std::int64_t m_gameAt = 0;
    std::int64_t m_wallAt = 0;
    int m_speed = 1;
    unsigned m_pauses = 0;
    const QuietTicks* m_quiet = nullptr;
    // The loop slept past the quiet ticks due up to this game time; -1: it did not.
    std::int64_t m_quietUntil = -1;
    // The window's input was delivered in the loop's last turn.
    bool m_deliveredBefore = false;

    // The pace sign: the form and area it is drawn over, its text, and
    // where it was put on screen last (empty: nowhere).
    Form* m_signForm = nullptr;
    Rect m_signArea;
    std::function<std::string(Pace)> m_signText;
    Rect m_signShown;

    // The tooltip waiting for the mouse to rest.
    struct PendingHint {
        Form* Owner = nullptr;
        Control* Target = nullptr;
        int X = 0;
        int Y = 0;
        std::int64_t Due = -1;
    } m_pendingHint;
    Control* m_hintShownFor = nullptr;
};

} // namespace platform
