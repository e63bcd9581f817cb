// Tests of the SDL2 backend without a display: the key table, the error box's
// layout and decisions, the cursor pictures, and windows on SDL's offscreen
// video driver, whose window surfaces can be read back.
#include "platform/sdl/SdlBackend.h"
#include "platform/Application.h"
#include "platform/controls/PaintBox.h"
#include "platform/sdl/SdlErrorBox.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlPixels.h"

#include "support/Pictures.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using testsupport::Hex;

struct KeyCase {
    SDL_Keycode Sdl;
    bool NumLock;
    int Expected;
    const char* Name;
};

TEST(SdlKeysTest, GivesTheDesktopsVirtualKeyCodes) {
    const KeyCase cases[] = {
        {SDLK_LEFT, true, 37, "left"},
        {SDLK_UP, true, 38, "up"},
        {SDLK_RIGHT, true, 39, "right"},
        {SDLK_DOWN, true, 40, "down"},
        {SDLK_F1, true, 112, "F1"},
        {SDLK_F5, true, 116, "F5"},
        {SDLK_F12, true, 123, "F12"},
        {SDLK_a, true, 65, "a as A"},
        {SDLK_z, true, 90, "z as Z"},
        {SDLK_0, true, 48, "0"},
        {SDLK_9, true, 57, "9"},
        {SDLK_RETURN, true, 13, "return"},
        {SDLK_KP_ENTER, true, 13, "keypad enter"},
        {SDLK_ESCAPE, true, 27, "escape"},
        {SDLK_SPACE, true, 32, "space"},
        {SDLK_TAB, true, 9, "tab"},
        {SDLK_BACKSPACE, true, 8, "backspace"},
        {SDLK_DELETE, true, 46, "delete"},
        {SDLK_INSERT, true, 45, "insert"},
        {SDLK_HOME, true, 36, "home"},
        {SDLK_END, true, 35, "end"},
        {SDLK_PAGEUP, true, 33, "page up"},
        {SDLK_PAGEDOWN, true, 34, "page down"},
        {SDLK_LSHIFT, true, 16, "left shift"},
        {SDLK_RSHIFT, true, 16, "right shift"},
        {SDLK_RCTRL, true, 17, "right control"},
        {SDLK_LALT, true, 18, "left alt"},
        {SDLK_KP_0, true, 96, "keypad 0"},
        {SDLK_KP_1, true, 97, "keypad 1"},
        {SDLK_KP_9, true, 105, "keypad 9"},
        {SDLK_KP_8, false, 38, "keypad 8 without num lock"},
        {SDLK_KP_4, false, 37, "keypad 4 without num lock"},
        {SDLK_KP_5, false, 12, "keypad 5 without num lock"},
        {SDLK_KP_0, false, 45, "keypad 0 without num lock"},
        {SDLK_KP_PERIOD, false, 46, "keypad period without num lock"},
        {0xE4, true, 222, "German a umlaut"},
        {SDLK_UNKNOWN, true, 0, "unknown"},
        {SDLK_AUDIONEXT, true, 0, "a media key"},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(c.Expected, VirtualKeyFromSdl(c.Sdl, c.NumLock)) << c.Name;
    }
}

TEST(SdlPixelsTest, CursorPictureIsTransparentWhereTheMaskSays) {
    CursorImage image;
    image.Picture = Bitmap(3, 2);
    image.Picture.SetPixel(0, 0, Rgb(10, 20, 30));
    image.Picture.SetPixel(2, 1, Rgb(200, 100, 0));
    image.Transparent = {false, true, true, true, true, false};
    SDL_Surface* surface = CursorSurface(image);
    ASSERT_NE(nullptr, surface);
    ASSERT_EQ(SDL_PIXELFORMAT_ARGB8888, surface->format->format);
    const Uint32 expected[2][3] = {{0xFF0A141E, 0, 0}, {0, 0, 0xFFC86400}};
    for (int y = 0; y < 2; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(expected[y][x], row[x]) << "(" << x << "," << y << ")";
        }
    }
    SDL_FreeSurface(surface);
    EXPECT_EQ(nullptr, CursorSurface(CursorImage{}));
}

SDL_Event KeyEvent(SDL_Keycode key, std::uint32_t window, int repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = window;
    event.key.keysym.sym = key;
    event.key.repeat = static_cast<Uint8>(repeat);
    return event;
}

SDL_Event ButtonEvent(Uint32 type, std::uint32_t window, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID what, std::uint32_t window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

class SdlErrorBoxTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_text = CreateTextRenderer(); }
    static void TearDownTestSuite() { s_text.reset(); }
    static std::unique_ptr<TextRenderer> s_text;
};

std::unique_ptr<TextRenderer> SdlErrorBoxTest::s_text;

TEST_F(SdlErrorBoxTest, KeysAndWindowEventsDecideAsAModalBox) {
    using Action = SdlErrorBox::Action;
    constexpr std::uint32_t box = 7;
    constexpr std::uint32_t game = 3;
    struct Case {
        SDL_Event Event;
        Action Expected;
        const char* Name;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const Case cases[] = {
        {KeyEvent(SDLK_RETURN, box), Action::Dismiss, "return"},
        {KeyEvent(SDLK_KP_ENTER, box), Action::Dismiss, "keypad enter"},
        {KeyEvent(SDLK_ESCAPE, box), Action::Dismiss, "escape"},
        {KeyEvent(SDLK_SPACE, box), Action::Dismiss, "space"},
        {KeyEvent(SDLK_RETURN, game), Action::Dismiss, "return while a game window has the keys"},
        {KeyEvent(SDLK_RETURN, box, 1), Action::None, "a held return"},
        {KeyEvent(SDLK_a, box), Action::None, "a letter"},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE, box), Action::Dismiss, "closing the box"},
        {WindowEvent(SDL_WINDOWEVENT_EXPOSED, box), Action::Redraw, "the box exposed"},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE, game), Action::Keep, "closing a game window"},
        {WindowEvent(SDL_WINDOWEVENT_EXPOSED, game), Action::Keep, "a game window exposed"},
        {WindowEvent(SDL_WINDOWEVENT_MOVED, game), Action::None, "a game window moved"},
        {ButtonEvent(SDL_MOUSEBUTTONDOWN, game, 5, 5), Action::None, "a click on the game"},
        {quit, Action::Quit, "quit"},
    };
    for (const Case& c : cases) {
        SdlErrorBox errorBox(*s_text, "erzfront", "Bitmap ist ungültig.");
        EXPECT_EQ(c.Expected, errorBox.Handle(c.Event, box)) << c.Name;
    }
}

TEST_F(SdlErrorBoxTest, OnlyAClickThatStartsAndEndsOnTheButtonDismisses) {
    using Action = SdlErrorBox::Action;
    constexpr std::uint32_t box = 7;
    SdlErrorBox errorBox(*s_text, "erzfront", "Bitmap ist ungültig.");
    const Rect b = errorBox.Button();
    const int x = (b.Left + b.Right) / 2;
    const int y = (b.Top + b.Bottom) / 2;
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONUP, box, x, y), box))
        << "a release without a press";
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONDOWN, box, x, y), box));
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONUP, box, 1, 1), box))
        << "released beside the button";
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONDOWN, box, 1, 1), box));
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONUP, box, x, y), box))
        << "pressed beside the button";
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONDOWN, box, x, y), box));
    EXPECT_EQ(Action::Dismiss, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONUP, box, x, y), box));
}

TEST_F(SdlErrorBoxTest, MakesRoomForTheWholeTextAndTheButton) {
    const std::string shortText = "Bitmap ist ungültig.";
    const std::string longText = "Datei energiel.bmp kann nicht geöffnet werden. Datei "
                                 "energiel.bmp kann nicht geöffnet werden.";
    const SdlErrorBox small(*s_text, "erzfront", shortText);
    const SdlErrorBox wide(*s_text, "erzfront", longText);
    const SdlErrorBox tall(*s_text, "erzfront", shortText + "\n" + shortText + "\n" + shortText);
    EXPECT_GE(wide.Picture().Width(), s_text->Measure(longText).Width + 60);
    EXPECT_GT(tall.Picture().Height(), small.Picture().Height());
    for (const SdlErrorBox* box : {&small, &wide, &tall}) {
        const Rect b = box->Button();
        EXPECT_EQ(b, Intersect(b, box->Picture().Bounds()))
            << "button " << b.Left << "," << b.Top << "-" << b.Right << "," << b.Bottom
            << " outside " << box->Picture().Width() << "x" << box->Picture().Height();
    }
    // The last character of the long text is drawn: the column just left of
    // the right margin holds ink somewhere.
    const Bitmap& picture = wide.Picture();
    const int lastInk = 60 + s_text->Measure(longText).Width - 2;
    bool ink = false;
    for (int y = 0; y < picture.Height() - 40; ++y) {
        ink = ink || picture.Pixel(lastInk, y) != colors::White;
    }
    EXPECT_TRUE(ink) << "no text at column " << lastInk;
}

// Windows on SDL's offscreen driver: real SDL windows and surfaces, no display.
class SdlWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // SDL_Quit forgets hints, so every backend needs it anew.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        m_text = CreateTextRenderer();
        m_backend = std::make_unique<SdlBackend>();
        m_app = std::make_unique<Application>(*m_backend, *m_text, "erzfront");
    }
    void TearDown() override {
        m_app.reset();
        m_backend.reset();
    }

    // What the form's window shows, read back from its window surface.
    Bitmap WindowPixels(const Form& form) const {
        SDL_Surface* surface = SDL_GetWindowSurface(m_backend->WindowOf(form));
        EXPECT_NE(nullptr, surface) << SDL_GetError();
        if (surface == nullptr) {
            return Bitmap();
        }
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
        Bitmap pixels(rgb->w, rgb->h);
        for (int y = 0; y < rgb->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch);
            for (int x = 0; x < rgb->w; ++x) {
                pixels.SetPixel(x, y, row[x] & 0x00FFFFFF);
            }
        }
        SDL_FreeSurface(rgb);
        return pixels;
    }

    std::uint32_t WindowId(const Form& form) const {
        return SDL_GetWindowID(m_backend->WindowOf(form));
    }

    // Runs the events that were pushed.
    void Deliver() { m_backend->PumpEvents(*m_app); }

    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<SdlBackend> m_backend;
    std::unique_ptr<Application> m_app;
};

// A form with a picture on it that no two pixels share.
Form& PatternForm(Application& app) {
    Form& form = app.CreateForm<Form>("Form1", 60, 40);
    form.OnPaint = [&form] {
        Canvas canvas(form.Surface(), form.PaintClip(), 0, 0);
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 60; ++x) {
                canvas.SetPixel(x, y, Rgb(x * 4, y * 6, 99));
            }
        }
    };
    return form;
}

TEST_F(SdlWindowTest, PresentCopiesOnlyTheChangedRectangle) {
    Form& form = PatternForm(*m_app);
    m_app->ShowMainForm();
    const Bitmap shown = WindowPixels(form);
    ASSERT_EQ(form.Surface(), shown) << "the first presentation shows the whole form";

    Canvas(form.Surface()).FillRect(form.Surface().Bounds()); // white, not yet presented
    m_backend->Present(form, Rect{10, 5, 20, 9});
    const Bitmap after = WindowPixels(form);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool inside = x >= 10 && x < 20 && y >= 5 && y < 9;
            const Color expected = inside ? colors::White : shown.Pixel(x, y);
            ASSERT_EQ(expected, after.Pixel(x, y))
                << "(" << x << "," << y << "): expected " << Hex(expected) << ", actual "
                << Hex(after.Pixel(x, y));
        }
    }
}

TEST_F(SdlWindowTest, TheTooltipIsOnScreenButNotInTheFormsSurface) {
    Form& form = PatternForm(*m_app);
    m_app->ShowMainForm();
    const Bitmap surface = form.Surface();
    form.ShowHintBox("Metall", 2, 0);
    m_app->Flush();
    ASSERT_TRUE(form.Hint().has_value());
    const Rect hint = Intersect(form.Hint()->Bounds, surface.Bounds());
    ASSERT_FALSE(hint.IsEmpty());
    EXPECT_EQ(surface, form.Surface());
    const Bitmap shown = WindowPixels(form);
    int differing = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (shown.Pixel(x, y) != surface.Pixel(x, y)) {
                ++differing;
                EXPECT_TRUE(hint.Contains(x, y)) << "(" << x << "," << y << ") changed";
            }
        }
    }
    EXPECT_GT(differing, 0) << "the tooltip is not on screen";
    form.HideHintBox();
    m_app->Flush();
    EXPECT_EQ(surface, WindowPixels(form)) << "the tooltip stays after it was hidden";
}

TEST_F(SdlWindowTest, WindowsArePlacedAtTheFormsPositionAndAMaximisedOneCoversTheScreen) {
    Form& main = PatternForm(*m_app);
    main.SetPosition(30, 20);
    Form& backdrop = m_app->CreateForm<Form>("Form2", 10, 10);
    backdrop.State = WindowState::Maximized;
    backdrop.Show();
    m_app->ShowMainForm();
    const ScreenSize screen = m_backend->Screen();
    ASSERT_GT(screen.Width, 0);
    int x = -1;
    int y = -1;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(m_backend->WindowOf(main), &x, &y);
    SDL_GetWindowSize(m_backend->WindowOf(main), &w, &h);
    EXPECT_EQ((std::vector<int>{30, 20, 60, 40}), (std::vector<int>{x, y, w, h}));
    SDL_GetWindowPosition(m_backend->WindowOf(backdrop), &x, &y);
    SDL_GetWindowSize(m_backend->WindowOf(backdrop), &w, &h);
    EXPECT_EQ((std::vector<int>{0, 0, screen.Width, screen.Height}),
              (std::vector<int>{x, y, w, h}));
    EXPECT_TRUE((SDL_GetWindowFlags(m_backend->WindowOf(main)) & SDL_WINDOW_BORDERLESS) != 0);
}

TEST_F(SdlWindowTest, RoutesMouseAndKeysToTheForm) {
    Form& form = PatternForm(*m_app);
    form.KeyPreview = true;
    auto& box = form.Add<PaintBox>("PaintBox1");
    box.SetBounds(20, 10, 30, 20);
    std::vector<std::string> seen;
    box.OnMouseDown = [&seen](Control&, MouseButton button, ShiftState, int x, int y) {
        seen.push_back("down " + std::to_string(static_cast<int>(button)) + " " +
                       std::to_string(x) + "," + std::to_string(y));
    };
    form.OnKeyDown = [&seen](int key, ShiftState shift) {
        seen.push_back("key " + std::to_string(key) + (HasShift(shift) ? " shift" : ""));
    };
    m_app->ShowMainForm();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event right = ButtonEvent(SDL_MOUSEBUTTONDOWN, WindowId(form), 25, 17);
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&right);
    SDL_Event arrow = KeyEvent(SDLK_LEFT, WindowId(form));
    SDL_PushEvent(&arrow);
    SDL_Event shifted = KeyEvent(SDLK_F5, WindowId(form), 1);
    shifted.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&shifted);
    Deliver();
    EXPECT_EQ((std::vector<std::string>{"down 1 5,7", "key 37", "key 116 shift"}), seen);
}

TEST_F(SdlWindowTest, ClosingTheMainWindowEndsTheLoopAndClosingAnotherOnlyHidesIt) {
    Form& main = PatternForm(*m_app);
    Form& backdrop = m_app->CreateForm<Form>("Form2", 10, 10);
    backdrop.Show();
    m_app->ShowMainForm();
    SDL_Event close = WindowEvent(SDL_WINDOWEVENT_CLOSE, WindowId(backdrop));
    SDL_PushEvent(&close);
    Deliver();
    EXPECT_TRUE(backdrop.Closed());
    EXPECT_FALSE(m_app->Terminated());

    SDL_Event altF4 = KeyEvent(SDLK_F4, WindowId(main));
    altF4.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&altF4);
    Deliver();
    EXPECT_TRUE(main.Closed());
    EXPECT_TRUE(m_app->Terminated());
}

TEST_F(SdlWindowTest, AnExposedWindowIsRepaintedAtOnce) {
    Form& form = PatternForm(*m_app);
    int paints = 0;
    const auto paint = form.OnPaint;
    form.OnPaint = [&paints, paint] {
        ++paints;
        paint();
    };
    m_app->ShowMainForm();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const int before = paints;
    SDL_Event exposed = WindowEvent(SDL_WINDOWEVENT_EXPOSED, WindowId(form));
    SDL_PushEvent(&exposed);
    Deliver();
    EXPECT_EQ(before + 1, paints);
    EXPECT_FALSE(form.NeedsPaint());
    EXPECT_EQ(form.Surface(), WindowPixels(form));
}

TEST_F(SdlWindowTest, WaitingEndsAtTheDeadlineWhenNothingHappens) {
    PatternForm(*m_app);
    m_app->ShowMainForm();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const std::int64_t deadline = m_backend->NowMs() + 30;
    EXPECT_FALSE(m_backend->WaitEvents(*m_app, deadline));
    EXPECT_GE(m_backend->NowMs(), deadline);

    SDL_Event key = KeyEvent(SDLK_SPACE, 0);
    SDL_PushEvent(&key);
    EXPECT_TRUE(m_backend->WaitEvents(*m_app, m_backend->NowMs() + 10000));
}

} // namespace
} // namespace platform
