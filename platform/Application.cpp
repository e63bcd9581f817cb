#include "platform/Application.h"

#include "platform/Canvas.h"
#include "platform/ErrorText.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace platform {

namespace {

// An error's box text in the language shown and in the catalogue's ids.
Application::ErrorWords BoxMessage(const Message& message) {
    return {BoxedText(message.Shown()), BoxedText(message.Source())};
}

} // namespace

Application::Application(Backend& backend, TextRenderer& text, std::string exeName)
    : m_backend(backend), m_text(text), m_exeName(std::move(exeName)), m_screen(backend.Screen()) {
    if (m_screen.Width <= 0 || m_screen.Height <= 0) {
        m_screen = FallbackScreen;
    }
}

Application::~Application() {
    // Forms own timers that unregister themselves; destroy the forms first.
    m_forms.clear();
}

void Application::Randomize() {
    m_random.SetSeed(m_pinnedSeed.value_or(m_backend.ClockSeed()));
}

void Application::AdoptForm(std::unique_ptr<Form> form) {
    Form& ref = *form;
    m_forms.push_back(std::move(form));
    m_backend.OpenWindow(ref);
    if (ref.VisibleAtCreation) {
        ref.Show();
        Flush();
    }
}

void Application::ShowMainForm() {
    if (Form* main = MainForm()) {
        main->Show();
        Flush();
    }
}

void Application::Run() {
    ShowMainForm();
    while (!m_terminated) {
        // The handlers report their own errors; what fails around them (a
        // tooltip, the loop's own bookkeeping) is reported here, and the
        // loop goes on.
        try {
            RunOnce();
        } catch (const std::exception& error) {
            HandleException(error);
        } catch (...) {
            ShowErrorText([] { return BoxMessage(UnknownErrorMessage()); });
        }
    }
}

void Application::RunOnce() {
    Flush();
    const bool delivered = m_windowInput == WindowInput::Delivered;
    std::int64_t deadline = -1;
    if (delivered) {
        // The first turn after a feed let go wakes at the next deadline as
        // before; from the next turn on the loop may sleep past quiet ticks.
        const QuietTicks* quiet = m_quiet;
        if (!m_deliveredBefore) {
            m_quiet = nullptr;
        }
        deadline = NextDeadline();
        // The ticks before the first that may change something are slept
        // past; they come, in their order, before whatever wakes the loop.
        const std::int64_t first = FirstChangingTick();
        const std::int64_t due = NextTimerDue();
        m_quiet = quiet;
        m_quietUntil = -1;
        if (due >= 0 && (first < 0 || first > due)) {
            m_quietUntil = first < 0 ? QuietTicks::Always : first - 1;
        }
        if (deadline < 0 && due >= 0) {
            // Held still, or nothing will change until input: the loop still
            // looks round now and then.
            deadline = m_backend.NowMs() + LoopCheckMs;
        }
    }
    m_deliveredBefore = delivered;
    if (m_feed != nullptr) {
        // The feed counts the game's time, as the timers do.
        const std::int64_t fed = WallAt(m_feed->NextDue());
        if (fed >= 0 && (deadline < 0 || fed < deadline)) {
            deadline = fed;
        }
    }
    m_backend.WaitEvents(*this, deadline);
    const std::int64_t wall = m_backend.NowMs();
    const std::int64_t now = GameAt(wall);
    if (m_feed != nullptr) {
        m_feed->Feed(*this);
    }
    if (m_windowInput == WindowInput::Delivered) {
        if (m_pauses != 0) {
            // Held still: no tick reaches the game, not even one due at the
            // moment the game stopped.
        } else if (m_quietUntil >= 0 && now <= m_quietUntil) {
            // Woken before anything changes (no input came, or it came and
            // took the quiet ticks along): the rest stay postponed.
        } else {
            CatchUp(now);
            m_quietUntil = -1;
            // Input does not hold back timers that came due meanwhile.
            FireDueTimers(now);
        }
        ShowDueHint(wall);
    }
    if (m_observer != nullptr) {
        m_observer->TurnDone();
    }
}

void Application::ProcessMessages() {
    m_backend.PumpEvents(*this);
    if (m_feed != nullptr) {
        m_feed->Feed(*this);
    }
    if (m_windowInput == WindowInput::Delivered) {
        FireDueTimers(GameNowMs());
    }
    Flush();
}

void Application::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        ShowErrorText([] { return BoxMessage(UnknownErrorMessage()); });
    }
}

void Application::HandleException(const std::exception& error) noexcept {
    ShowErrorText([&error] {
        if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
            return ErrorWords{OutOfMemoryText(), OutOfMemorySource()};
        }
        return BoxMessage(ErrorMessage(error));
    });
}

void Application::ShowErrorText(const std::function<ErrorWords()>& makeText) noexcept {
    // Nothing that goes wrong here may leave: the game goes on after the box.
    // Whatever fails for lack of memory is told in those words instead.
    const std::string* shown = &OutOfMemoryText();
    ErrorWords text;
    try {
        text = makeText();
        shown = &text.Shown;
        m_errors.push_back(text.Shown);
        m_errorSources.push_back(text.Source);
    } catch (...) {
        try {
            m_errors.resize(m_errorSources.size());
            m_errors.push_back(*shown);
            m_errorSources.push_back(OutOfMemorySource());
        } catch (...) {
        }
    }
    // The box is modal: let what the handler drew reach the screen first. A
    // repaint that fails meanwhile is not reported again.
    const bool nested = m_showingError;
    m_showingError = true;
    try {
        Flush();
    } catch (...) {
    }
    try {
        m_backend.ShowError(m_exeName, *shown);
    } catch (...) {
        try {
            m_backend.ShowError(m_exeName, OutOfMemoryText());
        } catch (...) {
        }
    }
    m_showingError = nested;
}

void Application::RegisterCursor(int id, CursorImage cursor) {
    m_cursors[id] = std::move(cursor);
}

const CursorImage* Application::FindCursor(int id) const {
    const auto it = m_cursors.find(id);
    return it == m_cursors.end() ? nullptr : &it->second;
}

void Application::AddTimer(Timer* timer) {
    m_timers.push_back(timer);
}

void Application::RemoveTimer(Timer* timer) {
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
}

std::int64_t Application::NextTimerDue() const {
    std::int64_t next = -1;
    for (const Timer* timer : m_timers) {
        if (timer->Enabled() && (next < 0 || timer->NextDue() < next)) {
            next = timer->NextDue();
        }
    }
    return next;
}

std::int64_t Application::FirstChangingTick() const {
    std::int64_t first = -1;
    for (const Timer* timer : m_timers) {
        if (!timer->Enabled()) {
            continue;
        }
        const std::int64_t quiet = m_quiet != nullptr ? m_quiet->QuietTicksOf(*timer) : 0;
        // A count of quiet ticks that would pass the end of time is "always".
        if (quiet >= (QuietTicks::Always - timer->NextDue()) / timer->Interval()) {
            continue;
        }
        const std::int64_t change = timer->NextDue() + quiet * timer->Interval();
        if (first < 0 || change < first) {
            first = change;
        }
    }
    return first;
}

std::int64_t Application::NextDeadline() const {
    const std::int64_t first = m_pauses != 0 ? -1 : FirstChangingTick();
    std::int64_t timer = first;
    if (first >= 0) {
        for (const Timer* other : m_timers) {
            if (!other->Enabled()) {
                continue;
            }
            // The other timer's first tick at or after the first change.
            std::int64_t at = other->NextDue();
            if (at < first) {
                at += (first - at + other->Interval() - 1) / other->Interval() * other->Interval();
            }
            if (at <= first + TimerSlackMs) {
                timer = std::max(timer, at);
            }
        }
        timer = WallAt(timer);
    }
    const std::int64_t hint = m_pendingHint.Due;
    if (timer < 0 || hint < 0) {
        return std::max(timer, hint);
    }
    return std::min(timer, hint);
}

void Application::FireDueTimers(std::int64_t now) {
    // Copy the list: a handler may switch timers off (or on).
    const std::vector<Timer*> timers = m_timers;
    for (Timer* timer : timers) {
        if (timer->Enabled() && timer->NextDue() <= now) {
            timer->Advance(now);
            FireTimer(*timer);
            // What a tick changed is painted before the next tick runs, as the
            // desktop hands out paint messages before timer messages, so that
            // a feed that paints after every delivery sees the same pixels.
            Flush();
        }
    }
    Flush();
}

void Application::CatchUp(std::int64_t now) {
    if (m_quietUntil < 0) {
        return;
    }
    const std::int64_t until = std::min(now, m_quietUntil);
    for (;;) {
        // The earliest tick due; ties go in creation order.
        Timer* next = nullptr;
        for (Timer* timer : m_timers) {
            if (timer->Enabled() && timer->NextDue() <= until &&
                (next == nullptr || timer->NextDue() < next->NextDue())) {
                next = timer;
            }
        }
        if (next == nullptr || m_terminated) {
            return;
        }
        // Delivered at its own time: the loop chose to be late, so nothing is skipped.
        next->Advance(next->NextDue());
        FireTimer(*next);
        Flush();
    }
}

void Application::BeforeInput() {
    // A tick due at the very moment of the input comes after it, as from a
    // loop that was awake: the window system hands out input first.
    if (m_windowInput == WindowInput::Delivered) {
        CatchUp(GameNowMs() - 1);
    }
    m_quietUntil = -1;
}

std::int64_t Application::GameAt(std::int64_t wall) const {
    if (m_pauses != 0) {
        return m_gameAt;
    }
    return m_gameAt + (wall - m_wallAt) * m_speed;
}

std::int64_t Application::WallAt(std::int64_t game) const {
    if (game < 0 || m_pauses != 0) {
        return -1;
    }
    const std::int64_t ahead = game - m_gameAt;
    // Rounded up: waking a millisecond early would find nothing due.
    return m_wallAt + (ahead > 0 ? (ahead + m_speed - 1) / m_speed : ahead / m_speed);
}

void Application::ChangePace(unsigned pauses, int speed) {
    if (m_pauses == 0 && pauses != 0 && m_windowInput == WindowInput::Delivered) {
        // The quiet ticks slept past belong before the pause; a tick due at
        // its very moment comes once the game goes on.
        CatchUp(GameNowMs() - 1);
    }
    const std::int64_t wall = m_backend.NowMs();
    m_gameAt = GameAt(wall);
    m_wallAt = wall;
    m_pauses = pauses;
    m_speed = speed;
    if (m_signForm != nullptr) {
        // The sign changes with the pace: put the corner on screen again.
        m_signForm->MarkChanged(Union(m_signShown, PaceSignArea()));
    }
    Flush();
}

void Application::HoldStill(PauseHolder holder, bool held) {
    const auto bit = static_cast<unsigned>(holder);
    const unsigned pauses = held ? (m_pauses | bit) : (m_pauses & ~bit);
    if (pauses != m_pauses) {
        ChangePace(pauses, m_speed);
    }
}

void Application::SetSpeed(int speed) {
    if (speed != m_speed &&
        std::find(std::begin(PaceSpeeds), std::end(PaceSpeeds), speed) != std::end(PaceSpeeds)) {
        ChangePace(m_pauses, speed);
    }
}

void Application::CycleSpeed() {
    const auto* at = std::find(std::begin(PaceSpeeds), std::end(PaceSpeeds), m_speed);
    SetSpeed(at == std::end(PaceSpeeds) || at + 1 == std::end(PaceSpeeds) ? PaceSpeeds[0]
                                                                          : *(at + 1));
}

bool Application::TakePaceKey(int key, ShiftState shift) {
    const auto held = static_cast<unsigned>(shift);
    if ((held &
         (static_cast<unsigned>(ShiftState::Ctrl) | static_cast<unsigned>(ShiftState::Alt))) != 0) {
        return false;
    }
    const auto* at = std::find(std::begin(PaceSpeeds), std::end(PaceSpeeds), m_speed);
    switch (key) {
    case keys::P:
    case keys::Pause:
        HoldStill(PauseHolder::Player, !HeldBy(PauseHolder::Player));
        return true;
    case keys::OemPlus:
    case keys::Add:
        if (at != std::end(PaceSpeeds) && at + 1 != std::end(PaceSpeeds)) {
            SetSpeed(*(at + 1));
        }
        return true;
    case keys::OemMinus:
    case keys::Subtract:
        if (at != std::end(PaceSpeeds) && at != std::begin(PaceSpeeds)) {
            SetSpeed(*(at - 1));
        }
        return true;
    default:
        return false;
    }
}

void Application::SetPaceSign(Form& form, const Rect& area, std::function<std::string(Pace)> text) {
    m_signForm = &form;
    m_signArea = area;
    m_signText = std::move(text);
}

Rect Application::PaceSignArea() {
    const Pace pace = CurrentPace();
    if (m_signForm == nullptr || !m_signText || (!pace.Paused && pace.Speed == 1)) {
        return Rect{};
    }
    const std::string text = m_signText(pace);
    if (text.empty()) {
        return Rect{};
    }
    const TextSize size = m_text.Measure(text);
    // A dark plate with a margin, inside the area's corner.
    constexpr int Margin = 4;
    constexpr int Padding = 3;
    const int right = m_signArea.Right - Margin;
    const int top = m_signArea.Top + Margin;
    return Intersect(
        Rect{right - size.Width - 2 * Padding, top, right, top + size.Height + 2 * Padding},
        m_signArea);
}

void Application::PresentWithSign(Form& form, Rect changed) {
    const Rect sign = PaceSignArea();
    if (changed.IsEmpty() && m_signShown == sign) {
        return;
    }
    // Where the sign stood and stands no more, the form's own picture shows again.
    changed = Union(changed, Intersect(m_signShown, form.Surface().Bounds()));
    const Rect over = Intersect(sign, changed);
    m_signShown = sign;
    if (over.IsEmpty()) {
        m_backend.Present(form, changed);
        return;
    }
    // Drawn into the form's picture for the moment the screen takes it, then
    // the picture is put back: snapshots and the game never see the sign.
    Bitmap& surface = form.Surface();
    Bitmap kept(sign.Width(), sign.Height());
    Canvas(kept).CopyRect(Rect{0, 0, sign.Width(), sign.Height()}, surface, sign);
    {
        Canvas canvas(surface);
        canvas.GetBrush().Colour = Rgb(0, 0, 0);
        canvas.FillRect(sign);
        constexpr int Padding = 3;
        m_text.Draw(canvas, sign.Left + Padding, sign.Top + Padding, m_signText(CurrentPace()),
                    Rgb(255, 255, 0));
    }
    m_backend.Present(form, Union(changed, sign));
    Canvas(surface).CopyRect(sign, kept, Rect{0, 0, sign.Width(), sign.Height()});
}

void Application::FireTimer(Timer& timer) {
    if (timer.OnTimer) {
        if (m_observer != nullptr) {
            m_observer->TimerTick(timer);
        }
        Guard([&timer] { timer.OnTimer(timer); });
    }
}

void Application::Flush() {
    for (const auto& form : m_forms) {
        if (!form->Visible()) {
            continue;
        }
        // A control whose painting fails is reported like a handler's error.
        try {
            form->ProcessPaint();
        } catch (const std::exception& error) {
            if (!m_showingError) {
                HandleException(error);
            }
        } catch (...) {
            if (!m_showingError) {
                ShowErrorText([] { return BoxMessage(UnknownErrorMessage()); });
            }
        }
        const Rect changed = form->TakeChanged();
        if (form.get() == m_signForm) {
            PresentWithSign(*form, changed);
        } else if (!changed.IsEmpty()) {
            m_backend.Present(*form, changed);
        }
    }
}

void Application::MouseDown(Form& form, MouseButton button, ShiftState shift, int x, int y) {
    if (m_windowInput == WindowInput::HeldBack) {
        return;
    }
    BeforeInput();
    form.HideHintBox();
    m_pendingHint = PendingHint{};
    const Control* control = form.ControlAt(x, y);
    if (m_observer != nullptr && control != nullptr && control->OnMouseDown) {
        const Rect b = control->BoundsInForm();
        m_observer->MouseDown(*control, button, shift, x - b.Left, y - b.Top);
    }
    Guard([&] { form.MouseDown(button, shift, x, y); });
    UpdateCursor(form, x, y);
    // Each event is painted before the next one runs, so that a feed, which
    // paints after every delivery, shows the same pixels.
    Flush();
}

void Application::MouseMove(Form& form, ShiftState shift, int x, int y) {
    if (m_windowInput == WindowInput::HeldBack) {
        return;
    }
    BeforeInput();
    Control* control = form.ControlAt(x, y);
    if (control != m_hintShownFor) {
        // The pointer left the control whose hint shows, maybe for another window.
        for (const auto& each : m_forms) {
            each->HideHintBox();
        }
        m_hintShownFor = nullptr;
    }
    if (control != nullptr && control->ShowHint && !control->Hint.empty() &&
        control != m_hintShownFor) {
        m_pendingHint = PendingHint{&form, control, x, y, m_backend.NowMs() + HintPauseMs};
    } else {
        m_pendingHint = PendingHint{};
    }
    if (m_observer != nullptr && control != nullptr && control->OnMouseMove) {
        const Rect b = control->BoundsInForm();
        m_observer->MouseMove(*control, shift, x - b.Left, y - b.Top);
    }
    Guard([&] { form.MouseMove(shift, x, y); });
    UpdateCursor(form, x, y);
    Flush();
}

void Application::ShowDueHint(std::int64_t now) {
    if (m_pendingHint.Due < 0 || now < m_pendingHint.Due) {
        return;
    }
    PendingHint hint = m_pendingHint;
    m_pendingHint = PendingHint{};
    hint.Owner->ShowHintBox(hint.Target->Hint, hint.X, hint.Y);
    m_hintShownFor = hint.Target;
    Flush();
}

void Application::KeyDown(Form& form, int key, ShiftState shift) {
    // The pace keys are the player's, not the game's: taken before any feed
    // holds the input back, and never shown to the observer.
    if (TakePaceKey(key, shift)) {
        return;
    }
    if (m_windowInput == WindowInput::HeldBack) {
        return;
    }
    BeforeInput();
    if (m_observer != nullptr && form.KeyPreview && form.OnKeyDown) {
        m_observer->KeyDown(form, key, shift);
    }
    Guard([&] { form.KeyDown(key, shift); });
    Flush();
}

void Application::Exposed(Form& form, const Rect& area) {
    const Rect inside = Intersect(area, form.Surface().Bounds());
    if (inside.IsEmpty()) {
        return;
    }
    if (m_windowInput == WindowInput::HeldBack) {
        // The surface already holds what the feed made; only the screen lost it.
        FirstExposed(form, inside);
        return;
    }
    BeforeInput();
    if (m_observer != nullptr && form.Visible() && form.OnPaint) {
        m_observer->Repaint(form, inside);
    }
    form.Invalidate(inside);
    Flush();
}

void Application::FirstExposed(Form& form, const Rect& area) {
    const Rect inside = Intersect(area, form.Surface().Bounds());
    if (!inside.IsEmpty()) {
        form.MarkChanged(inside);
        Flush();
    }
}

void Application::CloseRequested(Form& form) {
    form.Close();
    if (&form == MainForm()) {
        Terminate();
    }
}

void Application::UpdateCursor(Form& form, int x, int y) {
    m_backend.SetCursor(form, FindCursor(form.CursorAt(x, y)));
}

} // namespace platform
