#include "platform/Application.h"

#include "platform/ErrorText.h"

#include <algorithm>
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
    std::int64_t deadline = delivered ? NextDeadline() : -1;
    if (m_feed != nullptr) {
        const std::int64_t fed = m_feed->NextDue();
        if (fed >= 0 && (deadline < 0 || fed < deadline)) {
            deadline = fed;
        }
    }
    m_backend.WaitEvents(*this, deadline);
    const std::int64_t now = m_backend.NowMs();
    if (m_feed != nullptr) {
        m_feed->Feed(*this);
    }
    if (m_windowInput == WindowInput::Delivered) {
        // Input does not hold back timers that came due meanwhile.
        FireDueTimers(now);
        ShowDueHint(now);
    }
}

void Application::ProcessMessages() {
    m_backend.PumpEvents(*this);
    if (m_feed != nullptr) {
        m_feed->Feed(*this);
    }
    if (m_windowInput == WindowInput::Delivered) {
        FireDueTimers(m_backend.NowMs());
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

std::int64_t Application::NextDeadline() const {
    const std::int64_t first = NextTimerDue();
    std::int64_t timer = first;
    for (const Timer* other : m_timers) {
        if (other->Enabled() && other->NextDue() <= first + TimerSlackMs) {
            timer = std::max(timer, other->NextDue());
        }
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
        if (!changed.IsEmpty()) {
            m_backend.Present(*form, changed);
        }
    }
}

void Application::MouseDown(Form& form, MouseButton button, ShiftState shift, int x, int y) {
    if (m_windowInput == WindowInput::HeldBack) {
        return;
    }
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
    if (m_windowInput == WindowInput::HeldBack) {
        return;
    }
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
