// Tests of the SDL2 backend on SDL's offscreen video driver, whose window
// surfaces can be read back: presentation, the tooltip, window places, input
// routing, closing, exposure and waiting.
#include "platform/sdl/SdlBackend.h"

#include "SdlEvents.h"

#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/controls/PaintBox.h"
#include "support/Pictures.h"
#include "support/TinyFont.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

using testsupport::Hex;

// Windows on SDL's offscreen driver: real SDL windows and surfaces, no display.
class SdlWindowTest : public testing::Test {
protected:
    // The exposure test also calls this by hand to start afresh, so it replaces both objects
    // whatever an earlier case left behind.
    void SetUp() override {
        // SDL_Quit forgets hints, so every backend needs it anew.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // The backend comes first because the application is constructed on it.
        m_backend = std::make_unique<SdlBackend>(m_text);
        m_app = std::make_unique<Application>(*m_backend, m_text, "erzfront");
    }
    void TearDown() override {
        // Reverse order of SetUp: the application was constructed on the backend and must be gone
        // before it.
        m_app.reset();
        m_backend.reset();
    }

    // What the form's window shows, read back from its window surface.
    Bitmap WindowPixels(const Form& form) const {
        // The surface belongs to the SDL window and must not be freed here, unlike the converted
        // copy below.
        SDL_Surface* surface = SDL_GetWindowSurface(m_backend->WindowOf(form));
        EXPECT_NE(nullptr, surface) << SDL_GetError();
        // An ASSERT cannot be used in a function that returns a value, so a missing surface is
        // reported above and an empty bitmap goes back instead of a null pointer being read.
        if (surface == nullptr) {
            return Bitmap();
        }
        // Whatever format the window has, the copy has 32 bits per pixel, which the Uint32 reads
        // below rely on.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB888, 0);
        Bitmap pixels(rgb->w, rgb->h);
        for (int y = 0; y < rgb->h; ++y) {
            // The pitch counts bytes and may be more than four times the width, so the row is
            // found on a byte pointer before the cast.
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch);
            for (int x = 0; x < rgb->w; ++x) {
                // The top byte is padding in this format; left in, it could make equal colours
                // compare as different.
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

    // Declared before the two objects constructed with it, so that it is destroyed after them.
    GlyphTextRenderer m_text{testsupport::TinyFont()};
    std::unique_ptr<SdlBackend> m_backend;
    std::unique_ptr<Application> m_app;
};

// A form with a picture on it that no two pixels share.
Form& PatternForm(Application& app) {
    // Tests with a second form create this one first and treat it as the main form.
    Form& form = app.CreateForm<Form>("Form1", 60, 40);
    // Red reaches 59 * 4 = 236 and green 39 * 6 = 234, so neither overflows a byte and each
    // position has its own colour: (10, 5) is Rgb(40, 30, 99). With blue at 99 no pixel is white,
    // which leaves white free to mark changes. The capture refers to the form itself, so it stays
    // valid after this function returns.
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

    // With the whole surface white, a pixel copied from outside the presented rectangle would show
    // up as white where the pattern is expected.
    Canvas(form.Surface()).FillRect(form.Surface().Bounds()); // white, not yet presented
    // Right and bottom are exclusive: columns 10 to 19 and rows 5 to 8 turn white, while (20, 9)
    // keeps the pattern.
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
    // The tooltip may reach past the small form, so only its part inside the form is where the
    // window may differ from the surface.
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
    // Without this count the loop above would also pass if no tooltip had been drawn at all.
    EXPECT_GT(differing, 0) << "the tooltip is not on screen";
    form.HideHintBox();
    // The surface never held the tooltip, so it still has the pixels that must come back to the
    // window here.
    m_app->Flush();
    EXPECT_EQ(surface, WindowPixels(form)) << "the tooltip stays after it was hidden";
}

TEST_F(SdlWindowTest, WindowsArePlacedAtTheFormsPositionAndAMaximisedOneCoversTheScreen) {
    Form& main = PatternForm(*m_app);
    main.SetPosition(30, 20);
    Form& backdrop = m_app->CreateForm<Form>("Form2", 10, 10);
    // A form of 10 x 10 makes the difference plain: its window has to take the screen's size, not
    // its own.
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

TEST_F(SdlWindowTest, AScaledWindowGrowsAboutTheFormsCentreAndMapsTheMouseBack) {
    // Both scaled tests set the scale before they create a form, so no window exists yet at the
    // old one.
    m_backend->SetScale(2);
    Form& form = PatternForm(*m_app);
    form.SetPosition(100, 50);
    auto& box = form.Add<PaintBox>("PaintBox1");
    box.SetBounds(20, 10, 30, 20);
    std::vector<std::string> seen;
    box.OnMouseDown = [&seen](Control&, MouseButton, ShiftState, int x, int y) {
        seen.push_back(std::to_string(x) + "," + std::to_string(y));
    };
    Form& backdrop = m_app->CreateForm<Form>("Form2", 10, 10);
    backdrop.State = WindowState::Maximized;
    backdrop.Show();
    m_app->ShowMainForm();

    // 60 × 40 grown to 120 × 80 around the centre (130, 70); the form keeps its numbers.
    int x = -1;
    int y = -1;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(m_backend->WindowOf(form), &x, &y);
    SDL_GetWindowSize(m_backend->WindowOf(form), &w, &h);
    // Left is 130 - 120 / 2 = 70 and top is 70 - 80 / 2 = 30, so a scaled window starts left of
    // and above the form's own position.
    EXPECT_EQ((std::vector<int>{70, 30, 120, 80}), (std::vector<int>{x, y, w, h}));
    EXPECT_EQ((std::vector<int>{100, 50, 60, 40}),
              (std::vector<int>{form.Left(), form.Top(), form.ClientWidth(), form.ClientHeight()}));
    const ScreenSize screen = m_backend->Screen();
    SDL_GetWindowSize(m_backend->WindowOf(backdrop), &w, &h);
    EXPECT_EQ((std::vector<int>{screen.Width, screen.Height}), (std::vector<int>{w, h}))
        << "the backdrop covers the screen unscaled";

    const Bitmap shown = WindowPixels(form);
    ASSERT_EQ(120, shown.Width());
    for (int wy = 0; wy < 80; ++wy) {
        for (int wx = 0; wx < 120; ++wx) {
            // Integer division maps each 2 x 2 block to one form pixel: window (118, 78) and (119,
            // 79) both give (59, 39).
            ASSERT_EQ(form.Surface().Pixel(wx / 2, wy / 2), shown.Pixel(wx, wy))
                << "(" << wx << "," << wy << ")";
        }
    }

    // Both pixels of a block are the same form point: (25, 17) is (5, 7) in the box.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Halved, (50, 34) and (51, 35) are both (25, 17); less the box's corner (20, 10) that is (5,
    // 7). The third press halves to (19, 9), one pixel left of and above the box, so it must add
    // nothing to the list.
    for (const auto& [wx, wy] : {std::pair{50, 34}, std::pair{51, 35}, std::pair{39, 19}}) {
        SDL_Event press = ButtonEvent(SDL_MOUSEBUTTONDOWN, WindowId(form), wx, wy);
        SDL_PushEvent(&press);
    }
    Deliver();
    EXPECT_EQ((std::vector<std::string>{"5,7", "5,7"}), seen) << "(39, 19) is form point (19, 9)";
}

TEST_F(SdlWindowTest, AScaledPresentationGrowsOnlyTheChangedRectangleAndTheTooltip) {
    m_backend->SetScale(3);
    Form& form = PatternForm(*m_app);
    m_app->ShowMainForm();
    const Bitmap before = WindowPixels(form);
    Canvas(form.Surface()).FillRect(form.Surface().Bounds()); // white, not yet presented
    // The rectangle is in form pixels; at scale 3 it covers window columns 30 to 59 and rows 15 to
    // 26. The rest of the surface is white as well but must not reach the window, not even when
    // the tooltip is flushed next.
    m_backend->Present(form, Rect{10, 5, 20, 9});
    form.ShowHintBox("Metall", 40, 0);
    m_app->Flush();
    ASSERT_TRUE(form.Hint().has_value());
    const Rect hint = form.Hint()->Bounds;
    const Bitmap after = WindowPixels(form);
    int hintPixels = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 180; ++x) {
            const int fx = x / 3;
            const int fy = y / 3;
            // Tested before the changed rectangle, so a pixel under the tooltip is held only to
            // the block rule and not to a certain colour.
            if (hint.Contains(fx, fy)) {
                // A block of one colour, whatever the tooltip drew there.
                ASSERT_EQ(after.Pixel(fx * 3, fy * 3), after.Pixel(x, y))
                    << "(" << x << "," << y << ")";
                // The comparison adds 1 or 0, which counts the window pixels the tooltip altered.
                hintPixels += after.Pixel(x, y) != before.Pixel(x, y);
                continue;
            }
            const bool changed = fx >= 10 && fx < 20 && fy >= 5 && fy < 9;
            const Color expected = changed ? colors::White : before.Pixel(x, y);
            ASSERT_EQ(expected, after.Pixel(x, y)) << "(" << x << "," << y << ")";
        }
    }
    EXPECT_GT(hintPixels, 0) << "the tooltip is not on screen";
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
    // Showing the window can queue events of its own; they are dropped so that only the pushed
    // ones are delivered.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    SDL_Event right = ButtonEvent(SDL_MOUSEBUTTONDOWN, WindowId(form), 25, 17);
    // ButtonEvent fills in the left button, so another one has to be set afterwards.
    right.button.button = SDL_BUTTON_RIGHT;
    SDL_PushEvent(&right);
    SDL_Event arrow = KeyEvent(SDLK_LEFT, WindowId(form));
    SDL_PushEvent(&arrow);
    // The last argument marks the key as held down. The form still gets it, whereas the error box
    // ignores a held return.
    SDL_Event shifted = KeyEvent(SDLK_F5, WindowId(form), 1);
    // Pushing an event does not press a real key, so the shift state has to travel in the event
    // itself.
    shifted.key.keysym.mod = KMOD_LSHIFT;
    SDL_PushEvent(&shifted);
    Deliver();
    // The form sees Windows virtual key codes, not SDL's: left arrow is 37 and F5 is 116. The
    // press at (25, 17) lies at (5, 7) in the box, whose corner is (20, 10).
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

    // The main form is closed by the keyboard and the backdrop by a window event, so both ways of
    // closing are exercised.
    SDL_Event altF4 = KeyEvent(SDLK_F4, WindowId(main));
    altF4.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&altF4);
    Deliver();
    EXPECT_TRUE(main.Closed());
    EXPECT_TRUE(m_app->Terminated());
}

// The window system exposes a window it has just put on screen: that shows
// the surface as the form left it (a restored game drew into it with nothing
// presented), and only a later exposure, an uncovered window, is repainted.
TEST_F(SdlWindowTest, AWindowJustShownShowsItsSurfaceAndIsRepaintedOnlyWhenUncovered) {
    const struct {
        const char* What;
        // A size change ahead of the exposure must not use up the one exposure that goes without a
        // repaint.
        std::vector<SDL_WindowEventID> Showing; // what the window system sends as it shows
    } cases[] = {
        {"exposed", {SDL_WINDOWEVENT_EXPOSED}},
        {"resized, then exposed", {SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_EXPOSED}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case needs a window that was never shown. The framework has already run SetUp
        // before the first case and runs TearDown after the last, so the calls stay paired.
        TearDown();
        SetUp();
        Form& form = PatternForm(*m_app);
        int paints = 0;
        // Kept as a copy because the next statement replaces the handler; calling form.OnPaint
        // from inside the new one would recurse without end.
        const auto paint = form.OnPaint;
        form.OnPaint = [&paints, paint] {
            ++paints;
            paint();
        };
        // Queues the whole sequence before delivering, so the events of a case are handled in a
        // single pump.
        const auto push = [&](const std::vector<SDL_WindowEventID>& events) {
            for (const SDL_WindowEventID what : events) {
                SDL_Event event = WindowEvent(what, WindowId(form));
                SDL_PushEvent(&event);
            }
            Deliver();
        };
        m_app->ShowMainForm();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        const Bitmap painted = form.Surface();
        // Drawn straight onto the surface and not presented, as a star is while restoring.
        form.Surface().SetPixel(7, 3, colors::White);
        const Bitmap drawn = form.Surface();
        // Only differences from this count are checked, so it does not matter how often showing
        // the form painted it.
        const int before = paints;

        push(c.Showing);
        EXPECT_EQ(before, paints) << "the window just shown was repainted";
        EXPECT_EQ(drawn, WindowPixels(form)) << "the window does not show what was drawn";

        // The repaint draws the pattern over the white pixel at (7, 3), so the window must match
        // the painted copy again and not the drawn one.
        push({SDL_WINDOWEVENT_EXPOSED});
        EXPECT_EQ(before + 1, paints) << "the uncovered window was not repainted";
        EXPECT_FALSE(form.NeedsPaint());
        EXPECT_EQ(painted, WindowPixels(form));

        // Shown again while on screen: nothing new to put there.
        m_backend->ShowWindow(form);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        push({SDL_WINDOWEVENT_EXPOSED});
        // Showing a window that is already visible must not earn it another exposure without a
        // repaint, so the count goes up once more.
        EXPECT_EQ(before + 2, paints);

        // Hidden and shown again, it shows its surface once more.
        form.Surface().SetPixel(7, 3, colors::White);
        // The white pixel is set anew before this because the last repaint wiped it. Hiding first
        // is what makes the next showing count as new, so the paint count stays at two above the
        // start.
        m_backend->HideWindow(form);
        m_backend->ShowWindow(form);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        push(c.Showing);
        EXPECT_EQ(before + 2, paints);
        EXPECT_EQ(drawn, WindowPixels(form));
    }
}

TEST_F(SdlWindowTest, WaitingEndsAtTheDeadlineWhenNothingHappens) {
    PatternForm(*m_app);
    m_app->ShowMainForm();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const std::int64_t deadline = m_backend->NowMs() + 30;
    // False means that the deadline ended the wait; a leftover event would end it early, hence the
    // flush above.
    EXPECT_FALSE(m_backend->WaitEvents(*m_app, deadline));
    EXPECT_GE(m_backend->NowMs(), deadline);

    // SDL gives no window the id 0, so the key belongs to no form and still has to end the wait.
    SDL_Event key = KeyEvent(SDLK_SPACE, 0);
    SDL_PushEvent(&key);
    // The event is already queued, so the ten seconds are only an upper limit, and true tells that
    // an event ended the wait.
    EXPECT_TRUE(m_backend->WaitEvents(*m_app, m_backend->NowMs() + 10000));
}

} // namespace
} // namespace platform
