#include "app/keep/RestoringBackend.h"

#include "platform/Canvas.h"
#include "platform/Form.h"
#include "platform/Message.h"
#include "platform/Translation.h"

#include <algorithm>

namespace app {

namespace {

constexpr std::string_view ProgressId = platform::TextId("Das Spiel wird fortgesetzt ...");
// The bar shows at most ten times a second: each showing costs the screen's time.
constexpr std::int64_t ProgressIntervalMs = 100;

// Black with the text and a bar, the width of the window less a margin.
void DrawProgress(platform::Bitmap& picture, double fraction, platform::TextRenderer& text) {
    platform::Canvas canvas(picture);
    canvas.GetBrush().Colour = platform::colors::Black;
    canvas.FillRect(picture.Bounds());
    const int width = picture.Width();
    const int middle = picture.Height() / 2;
    const int margin = std::max(8, width / 8);
    const std::string progress(platform::Translate(ProgressId));
    const platform::TextSize size = text.Measure(progress);
    text.Draw(canvas, (width - size.Width) / 2, middle - size.Height - 12, progress,
              platform::colors::White);
    const int left = margin;
    const int right = width - margin;
    canvas.GetBrush().Colour = platform::Rgb(96, 96, 96);
    canvas.FillRect(platform::Rect{left, middle, right, middle + 12});
    const int filled = left + static_cast<int>((right - left) * std::clamp(fraction, 0.0, 1.0));
    canvas.GetBrush().Colour = platform::Rgb(224, 176, 32);
    canvas.FillRect(platform::Rect{left, middle, filled, middle + 12});
}

} // namespace

void RestoringBackend::SetRestoreTime(std::int64_t ms) {
    m_restoreTime = std::max(m_restoreTime, ms);
}

void RestoringBackend::ShowProgress(platform::Application& app, double fraction) {
    platform::Form* window = app.MainForm();
    if (!m_restoring || window == nullptr || !window->Visible()) {
        return;
    }
    const std::int64_t now = m_screen.NowMs();
    if (m_lastProgress >= 0 && now - m_lastProgress < ProgressIntervalMs) {
        return;
    }
    m_lastProgress = now;
    // Drawn in the window's own picture for a moment, as that is what the
    // screen shows of a window; the game's picture is put back at once.
    platform::Bitmap game = window->Surface();
    DrawProgress(window->Surface(), fraction, app.Text());
    if (m_progressWindow == nullptr) {
        m_progressWindow = window;
        m_screen.ShowWindow(*window);
    }
    m_screen.Present(*window, window->Surface().Bounds());
    window->Surface() = std::move(game);
    // The screen (a page, above all) shows it once the window system has had
    // its turn; the player's input meanwhile does not reach the game.
    app.SetInputFeed(&m_noInput);
    m_screen.WaitEvents(app, m_screen.NowMs());
    app.SetInputFeed(nullptr);
}

void RestoringBackend::GoLive(platform::Application& app) {
    if (!m_restoring) {
        return;
    }
    m_restoring = false;
    m_offset = m_screen.NowMs() - m_restoreTime;
    for (platform::Form* form : m_shown) {
        if (form->Visible()) {
            m_screen.ShowWindow(*form);
        }
    }
    for (const auto& form : app.Forms()) {
        if (form->Visible()) {
            m_screen.Present(*form, form->Surface().Bounds());
        }
    }
    if (m_cursorForm != nullptr) {
        m_screen.SetCursor(*m_cursorForm, m_cursor);
    }
    const auto errors = std::move(m_errors);
    for (const auto& [caption, text] : errors) {
        m_screen.ShowError(caption, text);
    }
}

void RestoringBackend::ShowWindow(platform::Form& form) {
    if (!m_restoring) {
        m_screen.ShowWindow(form);
        return;
    }
    std::erase(m_shown, &form);
    m_shown.push_back(&form);
}

void RestoringBackend::HideWindow(platform::Form& form) {
    if (!m_restoring) {
        m_screen.HideWindow(form);
        return;
    }
    std::erase(m_shown, &form);
    if (m_progressWindow == &form) {
        m_progressWindow = nullptr;
        m_screen.HideWindow(form);
    }
}

void RestoringBackend::Present(platform::Form& form, const platform::Rect& changed) {
    if (!m_restoring) {
        m_screen.Present(form, changed);
    }
}

void RestoringBackend::SetCursor(platform::Form& form, const platform::CursorImage* cursor) {
    if (!m_restoring) {
        m_screen.SetCursor(form, cursor);
        return;
    }
    m_cursorForm = &form;
    m_cursor = cursor;
}

void RestoringBackend::ShowError(const std::string& caption, const std::string& text) {
    if (!m_restoring) {
        m_screen.ShowError(caption, text);
        return;
    }
    // A replayed hour may raise the same error many times: the player reads it once.
    const std::pair<std::string, std::string> error{caption, text};
    if (std::find(m_errors.begin(), m_errors.end(), error) == m_errors.end()) {
        m_errors.push_back(error);
    }
}

std::int64_t RestoringBackend::NowMs() const {
    return m_restoring ? m_restoreTime : m_screen.NowMs() - m_offset;
}

bool RestoringBackend::WaitEvents(platform::Application& app, std::int64_t deadlineMs) {
    if (m_restoring) {
        // Nothing of the window system comes in; time jumps to the deadline.
        SetRestoreTime(deadlineMs);
        return false;
    }
    return m_screen.WaitEvents(app, deadlineMs < 0 ? deadlineMs : deadlineMs + m_offset);
}

void RestoringBackend::PumpEvents(platform::Application& app) {
    if (!m_restoring) {
        m_screen.PumpEvents(app);
    }
}

} // namespace app
