#include "platform/sdl/SdlBackend.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Error.h"
#include "platform/Form.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlErrorBox.h"
#include "platform/sdl/SdlExpose.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/ScreenBackend.h"
#include "platform/sdl/WindowsErrorBox.h"
#include "platform/sdl/X11ErrorFilter.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace platform {

namespace {

// How long a wait without any deadline sleeps before SDL looks at its queue again.
constexpr int QuitCheckMs = 1000;

// A window point to a form point: the block a pixel became, also left of or
// above the window, where the mouse may be while a button is held.
int FloorDivide(int value, int scale) {
    return value >= 0 ? value / scale : -((-value + scale - 1) / scale);
}

// The form's pixels an area of its scaled window shows, partly or whole.
Rect FormArea(const Rect& window, int scale) {
    return Rect{FloorDivide(window.Left, scale), FloorDivide(window.Top, scale),
                -FloorDivide(-window.Right, scale), -FloorDivide(-window.Bottom, scale)};
}

// Without any display SDL quietly picks a driver that shows nothing; a game
// nobody can see is an error unless that driver was asked for (as the tests do).
bool FellBackToInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver == nullptr || (wanted != nullptr && *wanted != '\0')) {
        return false;
    }
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

} // namespace

SdlBackend::SdlBackend(TextRenderer& text) : SdlInputRouting(false), m_text(text) {
    // Pixels go through the window surface in software; no GPU is asked for.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A desktop compositor keeps running while the game is up.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The click that activates a window reaches the game, as on the desktop.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Which window's closing ends the program is the application's decision.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    X11ErrorFilter::Install();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw Error(SDL_GetError());
    }
    if (FellBackToInvisibleDriver()) {
        SDL_Quit();
        throw Error("No available video device: no X11 or Wayland display could be opened");
    }
    SDL_EnableScreenSaver();
    EnableExposeAreas();
    // The game reads keys, never typed text.
    SDL_StopTextInput();
}

SdlBackend::~SdlBackend() {
    m_cursors.FreeAll();
    for (const auto& [form, window] : m_windows) {
        X11ErrorFilter::Forget(window);
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
}

SDL_Window* SdlBackend::WindowOf(const Form& form) const {
    const auto it = m_windows.find(&form);
    return it == m_windows.end() ? nullptr : it->second;
}

Form* SdlBackend::FormOf(std::uint32_t windowId) const {
    const auto it = m_forms.find(windowId);
    return it == m_forms.end() ? nullptr : it->second;
}

void SdlBackend::SetScale(int scale) {
    m_scale = std::clamp(scale, 1, MaxScale);
}

int SdlBackend::ScaleOf(const Form& form) const {
    return form.State == WindowState::Maximized ? 1 : m_scale;
}

Rect SdlBackend::WindowArea(const Form& form) const {
    if (form.State == WindowState::Maximized) {
        // Without a window manager nothing would maximise it: cover the screen ourselves.
        const ScreenSize screen = Screen();
        return Rect{0, 0, screen.Width, screen.Height};
    }
    const int scale = ScaleOf(form);
    const int width = std::max(form.ClientWidth(), 1);
    const int height = std::max(form.ClientHeight(), 1);
    // The grown window keeps the centre of the form's own, and its top-left
    // corner stays on the screen.
    const int left = std::max(0, form.Left() - width * (scale - 1) / 2);
    const int top = std::max(0, form.Top() - height * (scale - 1) / 2);
    return Rect{left, top, left + width * scale, top + height * scale};
}

void SdlBackend::OpenWindow(Form& form) {
    if (WindowOf(form) != nullptr) {
        return;
    }
    const Rect area = WindowArea(form);
    SDL_Window* window =
        SDL_CreateWindow(form.Caption().c_str(), area.Left, area.Top, std::max(area.Width(), 1),
                         std::max(area.Height(), 1), SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    if (window == nullptr) {
        throw Error(SDL_GetError());
    }
    m_windows[&form] = window;
    m_forms[SDL_GetWindowID(window)] = &form;
}

void SdlBackend::ShowWindow(Form& form) {
    SDL_Window* window = WindowOf(form);
    if (window == nullptr) {
        return;
    }
    const Rect area = WindowArea(form);
    SDL_SetWindowSize(window, std::max(area.Width(), 1), std::max(area.Height(), 1));
    SDL_SetWindowPosition(window, area.Left, area.Top);
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) {
        m_notYetExposed.insert(SDL_GetWindowID(window));
    }
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    // The window shown last takes the keys, as a newly shown form does on the desktop.
    SDL_SetWindowInputFocus(window);
    m_focusOnExpose = SDL_GetWindowID(window);
}

void SdlBackend::HideWindow(Form& form) {
    if (SDL_Window* window = WindowOf(form)) {
        SDL_HideWindow(window);
    }
}

void SdlBackend::SetTitle(Form& form) {
    if (SDL_Window* window = WindowOf(form)) {
        SDL_SetWindowTitle(window, form.Caption().c_str());
    }
}

void SdlBackend::Present(Form& form, const Rect& changed) {
    SDL_Window* window = WindowOf(form);
    if (window == nullptr) {
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (target == nullptr) {
        return;
    }
    const int scale = ScaleOf(form);
    const Rect area = Intersect(Intersect(changed, form.Surface().Bounds()),
                                Rect{0, 0, target->w / scale, target->h / scale});
    if (area.IsEmpty()) {
        return;
    }
    const auto& hint = form.Hint();
    if (hint && !Intersect(hint->Bounds, area).IsEmpty()) {
        // The tooltip lies over the surface only on screen: draw it into a copy.
        Bitmap scratch(area.Width(), area.Height());
        Canvas(scratch).CopyRect(scratch.Bounds(), form.Surface(), area);
        Canvas canvas(scratch, scratch.Bounds(), -area.Left, -area.Top);
        form.PaintHint(canvas, form.App().Text());
        CopyToSurface(scratch, scratch.Bounds(), *target, area.Left * scale, area.Top * scale,
                      scale);
    } else {
        CopyToSurface(form.Surface(), area, *target, area.Left * scale, area.Top * scale, scale);
    }
    const SDL_Rect rect{area.Left * scale, area.Top * scale, area.Width() * scale,
                        area.Height() * scale};
    SDL_UpdateWindowSurfaceRects(window, &rect, 1);
}

void SdlBackend::SetCursor(Form& form, const CursorImage* cursor) {
    m_cursors.Show(cursor, ScaleOf(form));
}

void SdlBackend::ShowError(const std::string& caption, const std::string& text) {
    // Windows has an error box of its own, which its users know.
    if (ShowWindowsErrorBox(caption, text)) {
        return;
    }
    // Our own box rather than SDL's: its title is a plain string that tools can
    // search for, it takes the keyboard and shows umlauts whatever the locale.
    SdlErrorBox box(m_text, caption, text, Screen());
    if (box.Run()) {
        return;
    }
    // These take C strings, which a NUL byte of a level line would cut short.
    std::string whole;
    for (const char c : text) {
        whole += c == '\0' ? std::string("\xEF\xBF\xBD") : std::string(1, c);
    }
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), whole.c_str(), nullptr) !=
        0) {
        // No box could be shown; the text must not be lost.
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), whole.c_str());
    }
}

ScreenSize SdlBackend::Screen() const {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return ScreenSize{};
    }
    return ScreenSize{mode.w, mode.h};
}

std::int64_t SdlBackend::NowMs() const {
    return SdlNowMs();
}

std::uint32_t SdlBackend::ClockSeed() const {
    return SdlClockSeed();
}

bool SdlBackend::WaitEvents(Application& app, std::int64_t deadlineMs) {
    SDL_Event event;
    int got = 0;
    if (deadlineMs < 0) {
        // Woken once a second: SDL turns a termination signal into a quit
        // event only when it looks at its queue again.
        while (got == 0) {
            got = SDL_WaitEventTimeout(&event, QuitCheckMs);
        }
    } else {
        const std::int64_t wait = std::clamp<std::int64_t>(deadlineMs - NowMs(), 0, INT_MAX);
        got = SDL_WaitEventTimeout(&event, static_cast<int>(wait));
    }
    if (got == 0) {
        return false;
    }
    Route(app, event);
    PumpEvents(app);
    return true;
}

void SdlBackend::PumpEvents(Application& app) {
    SDL_Event event;
    while (!app.Terminated() && SDL_PollEvent(&event) != 0) {
        Route(app, event);
    }
    // Exposed areas are drawn again before any timer tick runs, as the
    // desktop hands out paint messages before timer messages.
    if (m_exposed && !app.Terminated()) {
        m_exposed = false;
        app.Flush();
    }
}

SdlInputRouting::FormPoint SdlBackend::PressAt(std::uint32_t windowId, int x, int y) {
    return MoveAt(windowId, x, y);
}

SdlInputRouting::FormPoint SdlBackend::MoveAt(std::uint32_t windowId, int x, int y) {
    Form* form = FormOf(windowId);
    if (form == nullptr) {
        return FormPoint{};
    }
    const int scale = ScaleOf(*form);
    return FormPoint{form, FloorDivide(x, scale), FloorDivide(y, scale)};
}

Form* SdlBackend::KeyTarget(Application& app, std::uint32_t windowId) const {
    if (Form* form = FormOf(windowId)) {
        return form;
    }
    // Without a window manager SDL may not know which window has the keys.
    return app.MainForm();
}

void SdlBackend::RouteOther(Application& app, const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        RouteWindowEvent(app, event);
    } else if (event.type == SDL_SYSWMEVENT) {
        RouteExposedArea(app, event);
    }
}

void SdlBackend::RouteExposedArea(Application& app, const SDL_Event& event) {
    for (const auto& [id, form] : m_forms) {
        if (const std::optional<ExposedPart> part = ExposedArea(event, SDL_GetWindowFromID(id))) {
            m_exactlyExposed.insert(id);
            const Rect area = FormArea(part->Area, ScaleOf(*form));
            if (m_notYetExposed.contains(id)) {
                // Every part of a window's first exposure shows what it drew.
                if (part->Last) {
                    m_notYetExposed.erase(id);
                }
                app.FirstExposed(*form, area);
            } else {
                app.Exposed(*form, area);
            }
            m_exposed = true;
            return;
        }
    }
}

void SdlBackend::RouteWindowEvent(Application& app, const SDL_Event& event) {
    Form* form = FormOf(event.window.windowID);
    if (form == nullptr) {
        return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        app.CloseRequested(*form);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        if (event.window.windowID == m_focusOnExpose) {
            m_focusOnExpose = 0;
            SDL_SetWindowInputFocus(WindowOf(*form));
        }
        // Where the window system told us the area, only that is repainted.
        if (m_exactlyExposed.erase(event.window.windowID) == 0) {
            if (m_notYetExposed.erase(event.window.windowID) > 0) {
                app.FirstExposed(*form, form->Surface().Bounds());
            } else {
                app.Exposed(*form, form->Surface().Bounds());
            }
        }
        m_exposed = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A new window surface holds no pixels yet. Showing a window sets its
        // size, which makes a new surface too: that one gets what the form drew.
        if (m_notYetExposed.contains(event.window.windowID)) {
            app.FirstExposed(*form, form->Surface().Bounds());
        } else {
            app.Exposed(*form, form->Surface().Bounds());
        }
        m_exposed = true;
        break;
    default:
        break;
    }
}

std::unique_ptr<Backend> CreateScreenBackend(TextRenderer& text, const ScaleChoice& scale) {
    auto backend = std::make_unique<SdlBackend>(text);
    // A desktop shows the game at its own size unless asked otherwise.
    backend->SetScale(scale.Scale > 0 ? scale.Scale : 1);
    return backend;
}

} // namespace platform
