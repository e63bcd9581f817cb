// Tests of the error box without a display: its layout and what each event
// means to it while it is up.
#include "platform/sdl/SdlErrorBox.h"

#include "SdlEvents.h"

#include "platform/GlyphTextRenderer.h"
#include "support/TinyFont.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace platform {
namespace {

// The tests share one text renderer, built once before the first of them, and each makes its own
// boxes from it. No SDL window is opened: events are passed straight to the box.
class SdlErrorBoxTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_text = std::make_unique<GlyphTextRenderer>(testsupport::TinyFont());
    }
    static void TearDownTestSuite() { s_text.reset(); }
    static std::unique_ptr<TextRenderer> s_text;
};

// A static member needs this definition outside the class. It is null until SetUpTestSuite fills
// it.
std::unique_ptr<TextRenderer> SdlErrorBoxTest::s_text;

// Handle gets the event together with the id of the box's window and answers with an action. Keys
// count whichever window they are addressed to, while window events depend on it: closing is
// Dismiss for the box but Keep for a game window, and exposure is Redraw or Keep in the same way.
TEST_F(SdlErrorBoxTest, KeysAndWindowEventsDecideAsAModalBox) {
    using Action = SdlErrorBox::Action;
    // No windows stand behind these ids; they only have to differ.
    constexpr std::uint32_t box = 7;
    constexpr std::uint32_t game = 3;
    struct Case {
        SDL_Event Event;
        Action Expected;
        const char* Name;
    };
    // Quit concerns no window, so none of the event helpers fits and it is filled in here.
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
        // A new box for each case, so that nothing remembered from one event can sway the next.
        SdlErrorBox errorBox(*s_text, "erzfront", "Bitmap ist ungültig.");
        EXPECT_EQ(c.Expected, errorBox.Handle(c.Event, box)) << c.Name;
    }
}

// All steps run on one box because it remembers between events where the press began, so their
// order matters.
TEST_F(SdlErrorBoxTest, OnlyAClickThatStartsAndEndsOnTheButtonDismisses) {
    using Action = SdlErrorBox::Action;
    constexpr std::uint32_t box = 7;
    SdlErrorBox errorBox(*s_text, "erzfront", "Bitmap ist ungültig.");
    // The button's rectangle is in the same coordinates as the mouse events, so its centre can
    // serve as a click. The point (1, 1) stands for a place beside it.
    const Rect b = errorBox.Button();
    const int x = (b.Left + b.Right) / 2;
    const int y = (b.Top + b.Bottom) / 2;
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONUP, box, x, y), box))
        << "a release without a press";
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONDOWN, box, x, y), box));
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONUP, box, 1, 1), box))
        << "released beside the button";
    EXPECT_EQ(Action::None, errorBox.Handle(ButtonEvent(SDL_MOUSEBUTTONDOWN, box, 1, 1), box));
    // This would also fail if the box still remembered the earlier press on the button, which was
    // released elsewhere.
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
    // Ten lines stand taller than the icon, whatever the font.
    std::string tenLines = shortText;
    // Starts at 1 because the first line is already there; nine more make ten.
    for (int i = 1; i < 10; ++i) {
        tenLines += "\n" + shortText;
    }
    const SdlErrorBox tall(*s_text, "erzfront", tenLines);
    // The text starts 60 pixels from the left, so the picture has to be at least that much wider
    // than the text.
    EXPECT_GE(wide.Picture().Width(), s_text->Measure(longText).Width + 60);
    EXPECT_GT(tall.Picture().Height(), small.Picture().Height());
    for (const SdlErrorBox* box : {&small, &wide, &tall}) {
        const Rect b = box->Button();
        // The intersection equals the button only if the button lies wholly within the picture.
        EXPECT_EQ(b, Intersect(b, box->Picture().Bounds()))
            << "button " << b.Left << "," << b.Top << "-" << b.Right << "," << b.Bottom
            << " outside " << box->Picture().Width() << "x" << box->Picture().Height();
    }
    // The last character of the long text is drawn: there is ink right of
    // where the text without it ends.
    const Bitmap& picture = wide.Picture();
    // The text ends in a full stop, a single byte, so cutting one byte off does not split a UTF-8
    // character.
    const int lastStart = 60 + s_text->Measure(longText.substr(0, longText.size() - 1)).Width;
    bool ink = false;
    // The bottom 40 rows are not searched, so ink down there cannot pass for the last character.
    for (int y = 0; y < picture.Height() - 40; ++y) {
        for (int x = lastStart; x < picture.Width(); ++x) {
            ink = ink || picture.Pixel(x, y) != colors::White;
        }
    }
    EXPECT_TRUE(ink) << "no text right of column " << lastStart;
}

// A text of any length wraps to the screen's width, and the box never
// outgrows the screen it stands on, nor leaves its button off it.
TEST_F(SdlErrorBoxTest, WrapsToTheScreenAndNeverOutgrowsIt) {
    struct Case {
        const char* Name;
        std::string Text;
        ScreenSize Screen;
    };
    std::string words;
    // The phrase is added whole, so the text ends up somewhat over 1000 bytes, with spaces at
    // which it can wrap.
    while (words.size() < 1000) {
        words += "Datei kann nicht geöffnet werden ";
    }
    // Digits without spaces force a break inside a word, and bare line breaks test the height
    // alone. A screen of 1024 x 768 has 786432 pixels, fewer than the ten million digits, so that
    // text cannot be shown whole and the box must still fit.
    const Case cases[] = {
        {"ThousandDigits", std::string(1000, '7'), {1024, 768}},
        {"ThousandInWords", words, {1024, 768}},
        {"TenMillionDigits", std::string(10000000, '0'), {1024, 768}},
        {"SmallScreen", std::string(1000, '7'), {320, 200}},
        {"ManyLineBreaks", std::string(5000, '\n'), {640, 480}},
    };
    // The height of a box with a single line, against which the others are measured.
    const SdlErrorBox oneLine(*s_text, "erzfront", "7", {1024, 768});
    for (const Case& c : cases) {
        const SdlErrorBox box(*s_text, "erzfront", c.Text, c.Screen);
        const Bitmap& picture = box.Picture();
        EXPECT_LE(picture.Width(), c.Screen.Width) << c.Name;
        EXPECT_LE(picture.Height(), c.Screen.Height) << c.Name;
        // Guards against a box that keeps within the screen only by cutting its text down to one
        // line.
        EXPECT_GT(picture.Height(), oneLine.Picture().Height()) << c.Name << ": not wrapped";
        const Rect b = box.Button();
        EXPECT_EQ(b, Intersect(b, picture.Bounds())) << c.Name;
    }
}

} // namespace
} // namespace platform
