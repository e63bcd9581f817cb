#include "platform/sdl/web/SdlWebBackend.h"

#include "platform/Application.h"
#include "platform/Error.h"
#include "platform/Form.h"
#include "platform/controls/Control.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlErrorBox.h"
#include "platform/sdl/web/SdlWebPage.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// The error box's mouse events name this window; it is the box's own id
// only where the event lies on the box.
constexpr std::uint32_t BoxWindow = 1;

// How far a finger may move and still tap, in CSS pixels.
constexpr double TouchSlopCss = 8;

// The page's own controls that act on the loop, as SDL user events with
// these codes, so that they arrive in order with the keys.
enum PageAction : Sint32 { NextSpeed = 1, ListOpened = 2, ListClosed = 3 };

} // namespace

SdlWebBackend::SdlWebBackend(TextRenderer& text, const ScaleChoice& scale)
    : SdlInputRouting(true), m_text(text) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw Error(SDL_GetError());
    }
    // The game reads keys, never typed text; without text input SDL keeps
    // every key it takes from the browser (no page scrolling, no reload).
    SDL_StopTextInput();
    m_screen = std::make_unique<SdlWebScreen>(scale);
}

SdlWebBackend::~SdlWebBackend() {
    m_cursors.FreeAll();
    m_screen.reset();
    SDL_Quit();
}

std::int64_t SdlWebBackend::NowMs() const {
    return SdlNowMs();
}

std::uint32_t SdlWebBackend::ClockSeed() const {
    return SdlClockSeed();
}

void SdlWebBackend::SetCursor(Form& form, const CursorImage* cursor) {
    m_cursors.Show(cursor, m_screen->CursorScale(form));
}

void SdlWebBackend::ShowError(const std::string& caption, const std::string& text) {
    // The page's console keeps the message too, for whoever looks there.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    m_screen->FollowPage();
    m_touch.Cancel();
    SdlErrorBox box(m_text, caption, text, m_screen->Geometry().Layout);
    const Compositor::LayerId id = m_screen->ShowDialog(box.Picture());
    bool dismissed = false;
    while (!dismissed) {
        SDL_Event event;
        while (!dismissed && SDL_PollEvent(&event) != 0) {
            // Mouse events (also those SDL makes from a finger) in the box's
            // own pixels, naming the box when they lie on it.
            if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
                const PicturePoint at = m_screen->ToLayout(event.button.x, event.button.y);
                const Rect area = m_screen->AreaOf(id);
                event.button.windowID = m_screen->LayerAt(at) == id ? BoxWindow : 0;
                event.button.x = at.X - area.Left;
                event.button.y = at.Y - area.Top;
            }
            dismissed = box.Handle(event, BoxWindow) == SdlErrorBox::Action::Dismiss;
        }
        if (!dismissed) {
            // A resized page shows the box in its middle again.
            m_screen->FollowPage();
            Sleep(-1);
        }
    }
    m_screen->Remove(id);
}

void SdlWebBackend::Sleep(double ms) {
    // What changed goes on the canvas now: the page shows it while we sleep.
    m_screen->Update();
    ErzfrontSleep(ms);
}

void SdlWebBackend::FollowVisibility(Application& app) {
    const bool hidden = ErzfrontPageHidden() != 0;
    if (hidden != m_hidden) {
        m_hidden = hidden;
        app.HoldStill(PauseHolder::HiddenPage, hidden);
    }
}

bool SdlWebBackend::WaitEvents(Application& app, std::int64_t deadlineMs) {
    m_screen->FollowPage();
    FollowVisibility(app);
    SDL_Event event;
    int got = SDL_PollEvent(&event);
    while (got == 0) {
        const std::int64_t now = SdlNowMs();
        const std::vector<TouchGestures::Action> due = m_touch.Due(now);
        if (!due.empty()) {
            Deliver(app, due);
            return true;
        }
        if (deadlineMs >= 0 && now >= deadlineMs) {
            return false;
        }
        // The sooner of the loop's deadline and a finger's long press.
        const std::int64_t touchDue = m_touch.Deadline();
        std::int64_t wake = deadlineMs;
        if (touchDue >= 0 && (wake < 0 || touchDue < wake)) {
            wake = touchDue;
        }
        Sleep(wake < 0 ? -1.0 : static_cast<double>(std::max<std::int64_t>(wake - now, 0)));
        m_screen->FollowPage();
        got = SDL_PollEvent(&event);
        if (got == 0 && ErzfrontPageHidden() != static_cast<int>(m_hidden)) {
            // Hidden or shown again: the loop plans its wait anew.
            FollowVisibility(app);
            return true;
        }
    }
    Route(app, event);
    PumpEvents(app);
    return true;
}

void SdlWebBackend::PumpEvents(Application& app) {
    m_screen->FollowPage();
    FollowVisibility(app);
    SDL_Event event;
    while (!app.Terminated() && SDL_PollEvent(&event) != 0) {
        Route(app, event);
    }
}

SdlInputRouting::FormPoint SdlWebBackend::PressAt(std::uint32_t /*windowId*/, int x, int y) {
    PicturePoint inForm;
    Form* form = m_screen->Press(m_screen->ToLayout(x, y), inForm);
    return FormPoint{form, inForm.X, inForm.Y};
}

SdlInputRouting::FormPoint SdlWebBackend::MoveAt(std::uint32_t /*windowId*/, int x, int y) {
    PicturePoint inForm;
    Form* form = m_screen->MoveTarget(m_screen->ToLayout(x, y), inForm);
    return FormPoint{form, inForm.X, inForm.Y};
}

Form* SdlWebBackend::KeyTarget(Application& app, std::uint32_t /*windowId*/) const {
    // The page has no window that could take the keys but the game's own.
    return app.MainForm();
}

void SdlWebBackend::RouteOther(Application& app, const SDL_Event& event) {
    if (event.type == SDL_USEREVENT) {
        switch (event.user.code) {
        case NextSpeed:
            app.CycleSpeed();
            break;
        case ListOpened:
        case ListClosed:
            app.HoldStill(PauseHolder::OpenList, event.user.code == ListOpened);
            break;
        default:
            break;
        }
        return;
    }
    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
        event.type == SDL_FINGERUP) {
        RouteFinger(app, event);
    }
}

void SdlWebBackend::RouteFinger(Application& app, const SDL_Event& event) {
    // SDL gives a finger's point as a fraction of the canvas, from the
    // browser's point cut to a whole CSS pixel: the middle of that pixel is
    // where the finger most likely was.
    // The fraction is a float: its error, rounded away at 1/64 of a canvas
    // pixel, would otherwise cut a drag's whole steps short.
    const PageGeometry& page = m_screen->Geometry();
    const double x =
        std::round(event.tfinger.x * page.Canvas.Width * 64) / 64 + page.CanvasPerCss / 2;
    const double y =
        std::round(event.tfinger.y * page.Canvas.Height * 64) / 64 + page.CanvasPerCss / 2;
    const std::int64_t now = SdlNowMs();
    const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
    if (event.type == SDL_FINGERMOTION) {
        Deliver(app, m_touch.Move(finger, x, y, now));
        return;
    }
    if (event.type == SDL_FINGERUP) {
        Deliver(app, m_touch.Up(finger, x, y, now));
        return;
    }
    PicturePoint inForm;
    Form* form = m_screen->MoveTarget(m_screen->ToLayout(x, y), inForm);
    const Control* control = form != nullptr ? form->ControlAt(inForm.X, inForm.Y) : nullptr;
    const int step = control != nullptr ? control->DragKeyStep : 0;
    const int perPixel = form != nullptr ? m_screen->CanvasPixelsPer(*form) : 1;
    m_touch.Down(finger, x, y, now, step > 0,
                 TouchGestures::Distances{TouchSlopCss * page.CanvasPerCss,
                                          static_cast<double>(std::max(step, 1) * perPixel)});
}

void SdlWebBackend::Deliver(Application& app, const std::vector<TouchGestures::Action>& actions) {
    for (const TouchGestures::Action& action : actions) {
        if (app.Terminated()) {
            return;
        }
        switch (action.What) {
        case TouchGestures::Kind::LeftClick:
            ClickAt(app, MouseButton::Left, action.X, action.Y);
            break;
        case TouchGestures::Kind::RightClick:
            ClickAt(app, MouseButton::Right, action.X, action.Y);
            break;
        case TouchGestures::Kind::Key:
            if (Form* main = app.MainForm()) {
                app.KeyDown(*main, action.Key, ShiftState::None);
            }
            break;
        }
    }
}

void SdlWebBackend::ClickAt(Application& app, MouseButton button, double x, double y) {
    // A mouse moved there, pressed and released its button.
    const PicturePoint at = m_screen->ToLayout(x, y);
    PicturePoint inForm;
    if (Form* form = m_screen->MoveTarget(at, inForm)) {
        app.MouseMove(*form, ShiftState::None, inForm.X, inForm.Y);
    }
    if (!app.Terminated()) {
        if (Form* form = m_screen->Press(at, inForm)) {
            app.MouseDown(*form, button, ShiftState::None, inForm.X, inForm.Y);
        }
    }
    m_screen->Release();
}

extern "C" EMSCRIPTEN_KEEPALIVE void ErzfrontPageKey(int sdlKey) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sdlKey;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(sdlKey);
    SDL_PushEvent(&event);
}

namespace {

void PushPageAction(PageAction action) {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = action;
    SDL_PushEvent(&event);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void ErzfrontPageTempo() {
    PushPageAction(NextSpeed);
}

extern "C" EMSCRIPTEN_KEEPALIVE void ErzfrontPageListOpen(int open) {
    PushPageAction(open != 0 ? ListOpened : ListClosed);
}

std::unique_ptr<Backend> CreateScreenBackend(TextRenderer& text, const ScaleChoice& scale) {
    return std::make_unique<SdlWebBackend>(text, scale);
}

} // namespace platform
