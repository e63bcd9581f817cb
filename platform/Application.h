// The application: creates forms, runs the message loop, delivers timer ticks,
// reports errors in the error box and holds the screen's cursor list, the
// random generator and the text renderer.
#pragma once

#include "platform/Backend.h"
#include "platform/Cursor.h"
#include "platform/Form.h"
#include "platform/InputFeed.h"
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
};

// Whether the window system's input reaches the game. HeldBack: the loop's
// own timer ticks and the window system's mouse and keys are dropped (closing
// a window still works), and an uncovered area is shown again from the
// surface as it is, without running the paint handler; ticks and input come
// from an InputFeed instead.
enum class WindowInput { Delivered, HeldBack };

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
    // The earliest deadline of an enabled timer; -1 for none.
    std::int64_t NextTimerDue() const;
    // When the loop wakes next: for the first timer due and any due within
    // TimerSlackMs after it, or for the pending tooltip; -1 for none.
    std::int64_t NextDeadline() const;
    // Delivers every tick due at time now, each timer at most once, in creation order.
    void FireDueTimers(std::int64_t now);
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

private:
    void AdoptForm(std::unique_ptr<Form> form);
    // One turn of the message loop: paint, wait, deliver.
    void RunOnce();
    // Logs and shows the text that makeText gives, or the memory shortage
    // when making or keeping it fails.
    void ShowErrorText(const std::function<ErrorWords()>& makeText) noexcept;
    void UpdateCursor(Form& form, int x, int y);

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
