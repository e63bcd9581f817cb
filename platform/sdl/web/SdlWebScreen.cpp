#include "platform/sdl/web/SdlWebScreen.h"

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Error.h"
#include "platform/Form.h"
#include "platform/sdl/SdlErrorBox.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlPixels.h"
#include "platform/sdl/web/SdlWebPage.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace platform {

namespace {

// The error box's mouse events name this window; it is the box's own id
// only where the event lies on the box.
constexpr std::uint32_t BoxWindow = 1;

} // namespace

SdlWebScreen::SdlWebScreen(TextRenderer& text)
    : m_text(text), m_started{ErzfrontPageWidth(), ErzfrontPageHeight()}, m_screen(m_started) {
    m_canvas = SDL_CreateWindow("Erzfront", 0, 0, m_started.Width, m_started.Height, 0);
    if (m_canvas == nullptr) {
        throw Error(SDL_GetError());
    }
}

SdlWebScreen::~SdlWebScreen() {
    m_cursors.FreeAll();
    SDL_DestroyWindow(m_canvas);
}

void SdlWebScreen::SetScale(int scale) {
    m_screen.SetScale(ErzfrontScaleGiven() != 0 ? scale : 0);
}

int SdlWebScreen::ScaleOf(const Form& form) const {
    const auto it = m_layers.find(&form);
    return it == m_layers.end() ? 1 : m_screen.ScaleOf(it->second);
}

Rect SdlWebScreen::WindowArea(const Form& form) const {
    const auto it = m_layers.find(&form);
    return it == m_layers.end() ? Rect{} : m_screen.AreaOf(it->second);
}

Form* SdlWebScreen::FormOf(Compositor::LayerId id) const {
    for (const auto& [form, layer] : m_layers) {
        if (layer == id) {
            return const_cast<Form*>(form);
        }
    }
    return nullptr;
}

void SdlWebScreen::OpenWindow(Form& form) {
    if (m_layers.count(&form) == 0) {
        m_layers[&form] = m_screen.Add(form.State == WindowState::Maximized ? Placement::Cover
                                                                            : Placement::Centre,
                                       form.Colour);
    }
}

void SdlWebScreen::ShowWindow(Form& form) {
    const auto it = m_layers.find(&form);
    if (it == m_layers.end()) {
        return;
    }
    const Rect before = m_screen.AreaOf(it->second);
    m_screen.Picture(it->second) = form.Surface();
    m_screen.Show(it->second);
    Show(Union(before, m_screen.AreaOf(it->second)));
}

void SdlWebScreen::HideWindow(Form& form) {
    const auto it = m_layers.find(&form);
    if (it != m_layers.end() && m_screen.Visible(it->second)) {
        m_screen.Hide(it->second);
        Show(m_screen.AreaOf(it->second));
    }
}

void SdlWebScreen::Present(Form& form, const Rect& changed) {
    const auto it = m_layers.find(&form);
    if (it == m_layers.end()) {
        return;
    }
    Bitmap& picture = m_screen.Picture(it->second);
    if (picture.Width() != form.ClientWidth() || picture.Height() != form.ClientHeight()) {
        // A window of another size covers another area: show it whole.
        const Rect before = m_screen.AreaOf(it->second);
        picture = form.Surface();
        Show(Union(before, m_screen.AreaOf(it->second)));
        return;
    }
    const Rect area = Intersect(changed, picture.Bounds());
    if (area.IsEmpty()) {
        return;
    }
    Canvas(picture).CopyRect(area, form.Surface(), area);
    const auto& hint = form.Hint();
    if (hint && !Intersect(hint->Bounds, area).IsEmpty()) {
        // The tooltip lies over the window's pixels only on the screen.
        Canvas canvas(picture, area, 0, 0);
        form.PaintHint(canvas, form.App().Text());
    }
    Show(m_screen.ScreenArea(it->second, area));
}

void SdlWebScreen::Show(const Rect& area) {
    const Rect drawn = m_screen.Compose(area);
    if (drawn.IsEmpty()) {
        return;
    }
    m_rgba.resize(static_cast<std::size_t>(drawn.Width()) * drawn.Height() * 4);
    std::uint8_t* out = m_rgba.data();
    const Bitmap& screen = m_screen.Screen();
    for (int y = drawn.Top; y < drawn.Bottom; ++y) {
        const Color* row = screen.Row(y);
        for (int x = drawn.Left; x < drawn.Right; ++x) {
            const Color pixel = row[x];
            *out++ = static_cast<std::uint8_t>(pixel >> 16);
            *out++ = static_cast<std::uint8_t>(pixel >> 8);
            *out++ = static_cast<std::uint8_t>(pixel);
            *out++ = 255;
        }
    }
    ErzfrontPutPixels(m_rgba.data(), drawn.Left, drawn.Top, drawn.Width(), drawn.Height());
}

void SdlWebScreen::SetCursor(Form& form, const CursorImage* cursor) {
    m_cursors.Show(cursor, ScaleOf(form));
}

void SdlWebScreen::FollowPage() {
    const ScreenSize page{ErzfrontPageWidth(), ErzfrontPageHeight()};
    const ScreenSize now = m_screen.Size();
    if (page.Width == now.Width && page.Height == now.Height) {
        return;
    }
    // Setting the canvas's size clears it: everything is shown again.
    SDL_SetWindowSize(m_canvas, page.Width, page.Height);
    m_screen.SetScreen(page);
    Show(Rect{0, 0, page.Width, page.Height});
}

void SdlWebScreen::ShowError(const std::string& caption, const std::string& text) {
    // The page's console keeps the message too, for whoever looks there.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    FollowPage();
    SdlErrorBox box(m_text, caption, text, m_screen.Size());
    const Compositor::LayerId id = m_screen.Add(Placement::Dialog);
    m_screen.Picture(id) = box.Picture();
    m_screen.SetModal(id, true);
    // A press that went to a game window ends here.
    m_screen.Release();
    m_buttons = 0;
    m_screen.Show(id);
    Show(m_screen.AreaOf(id));
    bool dismissed = false;
    while (!dismissed) {
        SDL_Event event;
        while (!dismissed && SDL_PollEvent(&event) != 0) {
            // Mouse events in the box's own pixels, naming the box when they lie on it.
            const Rect area = m_screen.AreaOf(id);
            if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
                event.button.windowID =
                    m_screen.LayerAt(event.button.x, event.button.y) == id ? BoxWindow : 0;
                event.button.x -= area.Left;
                event.button.y -= area.Top;
            }
            dismissed = box.Handle(event, BoxWindow) == SdlErrorBox::Action::Dismiss;
        }
        if (!dismissed) {
            // A resized page shows the box in its middle again.
            FollowPage();
            ErzfrontSleep(-1);
        }
    }
    const Rect area = m_screen.AreaOf(id);
    m_screen.Remove(id);
    Show(area);
}

bool SdlWebScreen::WaitEvents(Application& app, std::int64_t deadlineMs) {
    FollowPage();
    SDL_Event event;
    int got = SDL_PollEvent(&event);
    while (got == 0) {
        const std::int64_t now = static_cast<std::int64_t>(SDL_GetTicks64());
        if (deadlineMs >= 0 && now >= deadlineMs) {
            return false;
        }
        ErzfrontSleep(deadlineMs < 0 ? -1.0 : static_cast<double>(deadlineMs - now));
        FollowPage();
        got = SDL_PollEvent(&event);
    }
    Route(app, event);
    PumpEvents(app);
    return true;
}

void SdlWebScreen::PumpEvents(Application& app) {
    FollowPage();
    SDL_Event event;
    while (!app.Terminated() && SDL_PollEvent(&event) != 0) {
        Route(app, event);
    }
}

void SdlWebScreen::Route(Application& app, const SDL_Event& event) {
    if (app.Terminated()) {
        return;
    }
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN: {
        m_buttons |= SDL_BUTTON(event.button.button);
        const std::optional<MouseButton> pressed = ButtonFromSdl(event.button.button);
        if (!pressed) {
            break;
        }
        const MouseButton button = *pressed;
        const std::optional<Compositor::LayerId> layer =
            m_screen.Press(event.button.x, event.button.y);
        if (Form* form = layer ? FormOf(*layer) : nullptr) {
            const PicturePoint at = m_screen.ToPicture(*layer, event.button.x, event.button.y);
            app.MouseDown(*form, button, ShiftFromSdl(SDL_GetModState()), at.X, at.Y);
        }
        break;
    }
    case SDL_MOUSEBUTTONUP:
        // The window that got the press keeps the moves until every button is up.
        m_buttons &= ~SDL_BUTTON(event.button.button);
        if (m_buttons == 0) {
            m_screen.Release();
        }
        break;
    case SDL_MOUSEMOTION: {
        const std::optional<Compositor::LayerId> layer =
            m_screen.MoveTarget(event.motion.x, event.motion.y);
        if (Form* form = layer ? FormOf(*layer) : nullptr) {
            const PicturePoint at = m_screen.ToPicture(*layer, event.motion.x, event.motion.y);
            app.MouseMove(*form, ShiftFromSdl(SDL_GetModState()), at.X, at.Y);
        }
        break;
    }
    case SDL_KEYDOWN:
        // The page has no window that could take the keys but the game's own.
        if (Form* main = app.MainForm()) {
            const unsigned modifiers = event.key.keysym.mod;
            const int key = VirtualKeyFromSdl(event.key.keysym.sym, (modifiers & KMOD_NUM) != 0);
            if (key != 0) {
                app.KeyDown(*main, key, ShiftFromSdl(modifiers));
            }
        }
        break;
    default:
        break;
    }
}

} // namespace platform
