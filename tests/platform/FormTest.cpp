// Composing a form's client area and routing input to its controls.
#include "platform/Application.h"
#include "platform/GlyphTextRenderer.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/PaintBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Shape.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/Pictures.h"
#include "support/TinyFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace platform;

// Builds a form through an Application on a headless backend, lets it paint or feeds it input, and
// then checks surface pixels, hit tests and what the handlers received. Most tests start from this
// fixture, whose members depend on each other in declaration order: App is built from Backend and
// Text, and Main is created by App, so reordering them would use objects before they exist. Two
// label tests assemble the same parts by hand to put a counting renderer between the application
// and the font. Changes made after the form is shown go through Flush before the surface is
// compared, except direct canvas drawing, which shows at once.
struct Fixture {
    HeadlessBackend Backend;
    GlyphTextRenderer Text{testsupport::TinyFont()};
    Application App{Backend, Text, "erzfront"};
    Form& Main = App.CreateForm<Form>("Main", 40, 30);
};

using testsupport::Filled;

TEST(FormPaint, BackgroundThenPaintHandlerThenControlsThenWindowedControls) {
    Fixture f;
    f.Main.Colour = Rgb(1, 2, 3);
    auto& box = f.Main.Add<PaintBox>("Box");
    box.SetBounds(0, 0, 20, 20);
    auto& panel = f.Main.Add<Panel>("Panel");
    panel.SetBounds(15, 15, 10, 10);
    panel.Colour = Rgb(9, 9, 9);
    // Rules out bevel pixels at the probe (16, 16), which lies just one pixel inside the panel's
    // corner.
    panel.BevelOuter = Bevel::None;
    auto& image = f.Main.Add<Image>("Image");
    image.SetBounds(10, 10, 10, 10);
    image.SetPicture(Filled(10, 10, Rgb(7, 7, 7)));
    // The paint handler fills the box; the image (added later) lies above it,
    // and the windowed panel above both although the image was added after it.
    f.Main.OnPaint = [&] {
        Canvas canvas = box.GetCanvas();
        canvas.GetBrush().Colour = Rgb(5, 5, 5);
        canvas.FillRect(Rect{0, 0, 20, 20});
    };
    f.App.ShowMainForm();
    const Bitmap& s = f.Main.Surface();
    // The probes peel the layers apart: (30, 5) lies outside every control, (5, 5) in the box
    // alone, (12, 12) in box and image, (16, 16) in all three, and (22, 22) in the panel alone.
    EXPECT_EQ(s.Pixel(30, 5), Rgb(1, 2, 3));
    EXPECT_EQ(s.Pixel(5, 5), Rgb(5, 5, 5));
    EXPECT_EQ(s.Pixel(12, 12), Rgb(7, 7, 7));
    EXPECT_EQ(s.Pixel(16, 16), Rgb(9, 9, 9));
    EXPECT_EQ(s.Pixel(22, 22), Rgb(9, 9, 9));
    // Hit testing has to agree with the paint order: where controls overlap, the one seen on top
    // is returned, and bare form gives null.
    EXPECT_EQ(f.Main.ControlAt(16, 16), &panel);
    EXPECT_EQ(f.Main.ControlAt(12, 12), &image);
    EXPECT_EQ(f.Main.ControlAt(5, 5), &box);
    EXPECT_EQ(f.Main.ControlAt(35, 5), nullptr);
}

TEST(FormPaint, DrawingOutsideARepaintReachesOnlyThePaintBoxUntilTheNextRepaint) {
    Fixture f;
    auto& box = f.Main.Add<PaintBox>("Box");
    box.SetBounds(5, 5, 20, 20);
    auto& label = f.Main.Add<Label>("Label");
    label.SetBounds(0, 0, 0, 0);
    label.Background = LabelBackground::Transparent;
    f.App.ShowMainForm();
    label.SetCaption("Mauer");
    f.App.Flush();
    // A copy, so that the drawing below cannot alter what the probes compare against.
    const Bitmap withText = f.Main.Surface();
    {
        Canvas canvas = box.GetCanvas();
        canvas.GetBrush().Colour = Rgb(0, 200, 0);
        // The rectangle is in the box's coordinates and overshoots it on all sides. The box covers
        // form pixels 5 to 24, so (4, 4) and (25, 25) are the nearest diagonal neighbours that
        // must stay untouched.
        canvas.FillRect(Rect{-10, -10, 100, 100});
    }
    EXPECT_EQ(f.Main.Surface().Pixel(4, 4), withText.Pixel(4, 4));
    EXPECT_EQ(f.Main.Surface().Pixel(5, 5), Rgb(0, 200, 0));
    EXPECT_EQ(f.Main.Surface().Pixel(25, 25), withText.Pixel(25, 25));
    EXPECT_FALSE(f.Main.TakeChanged().IsEmpty());
}

TEST(FormInput, EventsGoToTheTopmostVisibleControlInItsOwnCoordinates) {
    Fixture f;
    auto& lower = f.Main.Add<Image>("Lower");
    lower.SetBounds(0, 0, 40, 30);
    auto& hidden = f.Main.Add<Image>("Hidden");
    hidden.SetBounds(0, 0, 40, 30);
    // Hidden was added later and covers the same area, so only its invisibility lets the click
    // through to the image below.
    hidden.SetVisible(false);
    // The starting values differ from what is sent (Right, 7, 9), so a handler that never ran
    // cannot pass.
    int gotX = -1;
    int gotY = -1;
    MouseButton gotButton = MouseButton::Left;
    lower.OnMouseDown = [&](Control&, MouseButton b, ShiftState, int x, int y) {
        gotButton = b;
        gotX = x;
        gotY = y;
    };
    // FAIL() returns from the enclosing function without a value, so it needs a lambda returning
    // void, as here.
    hidden.OnMouseDown = [&](Control&, MouseButton, ShiftState, int, int) { FAIL(); };
    f.App.MouseDown(f.Main, MouseButton::Right, ShiftState::None, 7, 9);
    EXPECT_EQ(gotButton, MouseButton::Right);
    EXPECT_EQ(gotX, 7);
    EXPECT_EQ(gotY, 9);
}

TEST(FormInput, KeysReachTheFormOnlyWithKeyPreview) {
    Fixture f;
    int key = 0;
    f.Main.OnKeyDown = [&](int k, ShiftState) { key = k; };
    f.App.KeyDown(f.Main, keys::F5, ShiftState::None);
    // Still 0 means the handler was not called; KeyPreview has not been touched up to here.
    EXPECT_EQ(key, 0);
    f.Main.KeyPreview = true;
    f.App.KeyDown(f.Main, keys::F5, ShiftState::None);
    EXPECT_EQ(key, keys::F5);
}

TEST(FormControls, ShapeBandAndImageKeyColour) {
    Fixture f;
    auto& shape = f.Main.Add<Shape>("Shape");
    shape.SetBounds(0, 0, 20, 10);
    shape.BrushColour = Rgb(92, 92, 92);
    shape.PenColour = Rgb(51, 51, 51);
    // The pen's band lies wholly inside the bounds. For 20 by 10 it takes columns 0 to 2 and 17 to
    // 19 and rows 0 to 2 and 7 to 9, so the probes sit on either side of its inner corners.
    shape.PenWidth = 3;
    auto& image = f.Main.Add<Image>("Image");
    image.SetBounds(25, 0, 3, 3);
    image.Transparent = true;
    Bitmap picture = Filled(3, 3, colors::Blue);
    picture.SetPixel(1, 1, colors::Yellow);
    image.SetPicture(picture);
    f.App.ShowMainForm();
    const Bitmap& s = f.Main.Surface();
    EXPECT_EQ(s.Pixel(2, 2), Rgb(51, 51, 51));
    EXPECT_EQ(s.Pixel(3, 3), Rgb(92, 92, 92));
    EXPECT_EQ(s.Pixel(17, 7), Rgb(51, 51, 51));
    EXPECT_EQ(s.Pixel(16, 6), Rgb(92, 92, 92));
    EXPECT_EQ(s.Pixel(25, 0), f.Main.Colour); // the blue surround is the key colour
    EXPECT_EQ(s.Pixel(26, 1), colors::Yellow);
}

TEST(FormControls, ImageCanvasOfAnEmptyPictureTakesTheControlSize) {
    Fixture f;
    auto& button = f.Main.Add<Image>("Button");
    button.SetBounds(0, 0, 49, 49);
    // No picture was set, so asking for the canvas is what gives the image a 49 by 49 picture to
    // draw on.
    Canvas& canvas = button.GetCanvas();
    EXPECT_EQ(button.Picture().Width(), 49);
    EXPECT_EQ(button.Picture().Height(), 49);
    canvas.GetPen().Colour = colors::Black;
    // The outline falls outside the picture on every side, so the black pen must leave no trace,
    // not even in the corners.
    canvas.Rectangle(-2, -2, 200, 200);
    EXPECT_EQ(button.Picture().Pixel(0, 0), colors::White);
    EXPECT_EQ(button.Picture().Pixel(48, 48), colors::White);
}

// Passes everything on to the real renderer and counts the measurements.
class CountingText : public TextRenderer {
public:
    explicit CountingText(TextRenderer& inner) : m_inner(inner) {}

    TextSize Measure(const std::string& utf8) override {
        // Only measuring counts here; Draw leaves the counter alone, so a repaint may draw text
        // without upsetting the comparisons.
        ++Measures;
        LongestText = std::max(LongestText, utf8.size());
        return m_inner.Measure(utf8);
    }
    void Draw(Canvas& canvas, int x, int y, const std::string& utf8, Color colour) override {
        LongestText = std::max(LongestText, utf8.size());
        m_inner.Draw(canvas, x, y, utf8, colour);
    }

    int Measures = 0;
    std::size_t LongestText = 0; // bytes of the longest text measured or drawn

private:
    // Not owned: the inner renderer must outlive this one, which is why the tests declare it
    // first.
    TextRenderer& m_inner;
};

// The map pane draws over the tooltip line outside any repaint; setting the
// same caption again must bring the text back, but need not measure it again.
TEST(FormControls, ALabelSetToItsCaptionAgainRepaintsWithoutMeasuringAgain) {
    HeadlessBackend backend;
    GlyphTextRenderer fontText(testsupport::TinyFont());
    CountingText text(fontText);
    Application app(backend, text, "erzfront");
    Form& main = app.CreateForm<Form>("Main", 60, 30);
    auto& box = main.Add<PaintBox>("Box");
    box.SetBounds(0, 0, 60, 30);
    auto& label = main.Add<Label>("Label");
    label.SetBounds(2, 2, 0, 0);
    label.Background = LabelBackground::Transparent;
    app.ShowMainForm();
    label.SetCaption("Mauer");
    app.Flush();
    const Bitmap withText = main.Surface();
    const Rect area = label.BoundsInForm();
    // Taken after the flush, so the measuring needed for the first display is already included.
    const int measures = text.Measures;
    {
        Canvas canvas = box.GetCanvas();
        canvas.GetBrush().Colour = Rgb(0, 200, 0);
        canvas.FillRect(Rect{0, 0, 60, 30});
    }
    // Without this check the later comparison could pass although nothing was repainted.
    ASSERT_FALSE(testsupport::SameArea(withText, main.Surface(), area)) << "the text is covered";

    label.SetCaption("Mauer");
    app.Flush();
    EXPECT_TRUE(testsupport::SameArea(withText, main.Surface(), area));
    // Right and Bottom are exclusive, so this is the first pixel diagonally beyond the label;
    // staying green, it shows that the box's drawing survived there.
    EXPECT_EQ(Rgb(0, 200, 0), main.Surface().Pixel(area.Right, area.Bottom)) << "only the label";
    EXPECT_EQ(measures, text.Measures);

    label.SetCaption("Metall");
    // No flush comes before this: setting a new caption measures it at once, and exactly once.
    EXPECT_EQ(measures + 1, text.Measures);
    // This call raises the counter itself, so it has to follow the check above.
    EXPECT_EQ(text.Measure("Metall").Width, label.Width());
}

// A caption of ten million characters shows exactly what one that just
// overfills the form shows, and the renderer never sees more than a few
// hundred of its characters; bytes that are no UTF-8 count one each, as the
// renderer draws a replacement for each.
TEST(FormControls, AHugeCaptionShowsWhatFitsAndCostsNoMoreThanThat) {
    const struct {
        const char* Name;
        std::string Character;
        int Overfill; // characters that are wider than the form
    } cases[] = {{"Letters", "L", 60}, {"Euro signs", "€", 40}, {"Stray bytes", "\x80", 30}};
    for (const auto& c : cases) {
        HeadlessBackend backend;
        GlyphTextRenderer fontText(testsupport::TinyFont());
        CountingText text(fontText);
        Application app(backend, text, "erzfront");
        Form& main = app.CreateForm<Form>("Main", 200, 30);
        auto& label = main.Add<Label>("Label");
        label.SetBounds(2, 2, 0, 0);
        app.ShowMainForm();
        std::string overfills;
        for (int i = 0; i < c.Overfill; ++i) {
            overfills += c.Character;
        }
        // Each case is 240 wide in the tiny font (60 × 4, 40 × 6, 30 × 8) against a form of 200,
        // so the form's edge cuts the text off, not its end.
        ASSERT_GT(text.Measure(overfills).Width, 200) << c.Name;
        label.SetCaption(overfills);
        app.Flush();
        const Bitmap expected = main.Surface();
        const int expectedWidth = label.Width();

        std::string huge;
        huge.reserve(10000000 * c.Character.size());
        for (int i = 0; i < 10000000; ++i) {
            huge += c.Character;
        }
        // Forgets the shorter caption and the measurement above, so the limit below judges the
        // huge caption alone.
        text.LongestText = 0;
        label.SetCaption(huge);
        // Repaints the whole form, since the entire surface is compared next.
        main.Invalidate();
        app.Flush();
        EXPECT_TRUE(testsupport::SameArea(expected, main.Surface(), main.Surface().Bounds()))
            << c.Name;
        // Only a lower bound: the label may be wider than the short caption made it, as long as
        // the visible part is the same.
        EXPECT_GE(label.Width(), expectedWidth) << c.Name;
        // Counted in bytes, so for the three-byte euro sign the limit is 1365 characters.
        EXPECT_LE(text.LongestText, 4096u) << c.Name;
        EXPECT_EQ(huge, label.Caption()) << c.Name << ": the caption itself stays whole";
    }
}

} // namespace
