// The windows laid onto one screen: where each lies, which one the mouse
// reaches, and the pixels a composition leaves on the screen.
#include "platform/Compositor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace platform {
namespace {

using LayerId = Compositor::LayerId;

constexpr Color Red = Rgb(255, 0, 0);
constexpr Color Blue = Rgb(0, 0, 255);
constexpr Color Green = Rgb(0, 255, 0);

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")-(" +
           std::to_string(r.Right) + ", " + std::to_string(r.Bottom) + ")";
}

// The game's two windows on a screen: the backdrop shown first, then the
// 800 x 584 main window above it, as the program starts.
struct Desktop {
    explicit Desktop(ScreenSize size, int scale = 0) : screen(size) {
        screen.SetScale(scale);
        backdrop = screen.Add(Placement::Cover);
        main = screen.Add(Placement::Centre);
        screen.Picture(backdrop) = Bitmap(size.Width, size.Height);
        screen.Picture(main) = Bitmap(800, 584);
        screen.Show(backdrop);
        screen.Show(main);
    }
    Compositor screen;
    LayerId backdrop = 0;
    LayerId main = 0;
};

TEST(CompositorTest, MainWindowIsCentredAtTheLargestScaleThatFits) {
    struct Case {
        ScreenSize Page;
        int Scale; // 0: the largest that fits
        int WantScale;
        Rect WantArea;
    };
    const Case cases[] = {
        {{1024, 768}, 0, 1, {112, 92, 912, 676}},
        {{1920, 1200}, 0, 2, {160, 16, 1760, 1184}},
        {{1600, 1168}, 0, 2, {0, 0, 1600, 1168}},
        {{1599, 1168}, 0, 1, {399, 292, 1199, 876}},
        {{4000, 3000}, 0, 4, {400, 332, 3600, 2668}},
        // Smaller than the window: scale 1, the top-left corner on the page.
        {{640, 480}, 0, 1, {0, 0, 800, 584}},
        // A scale asked for is kept even where the window does not fit.
        {{1024, 768}, 2, 2, {0, 0, 1600, 1168}},
        {{1920, 1200}, 1, 1, {560, 308, 1360, 892}},
    };
    for (const Case& c : cases) {
        const Desktop desktop(c.Page, c.Scale);
        SCOPED_TRACE(std::to_string(c.Page.Width) + " x " + std::to_string(c.Page.Height) +
                     " at scale " + std::to_string(c.Scale));
        EXPECT_EQ(desktop.screen.ScaleOf(desktop.main), c.WantScale);
        EXPECT_EQ(desktop.screen.AreaOf(desktop.main), c.WantArea)
            << Describe(desktop.screen.AreaOf(desktop.main));
        EXPECT_EQ(desktop.screen.AreaOf(desktop.backdrop),
                  (Rect{0, 0, c.Page.Width, c.Page.Height}));
        EXPECT_EQ(desktop.screen.ScaleOf(desktop.backdrop), 1);
    }
}

TEST(CompositorTest, MouseReachesTheTopMostWindowUnderIt) {
    Desktop desktop({1024, 768});
    const LayerId box = desktop.screen.Add(Placement::Dialog);
    desktop.screen.Picture(box) = Bitmap(200, 100);
    struct Case {
        int X, Y;
        std::optional<LayerId> Want;
    };
    const Case cases[] = {
        {0, 0, desktop.backdrop},
        {111, 92, desktop.backdrop},
        {112, 91, desktop.backdrop},
        {112, 92, desktop.main},
        {911, 675, desktop.main},
        {912, 675, desktop.backdrop},
        {911, 676, desktop.backdrop},
        {1023, 767, desktop.backdrop},
        {1024, 0, std::nullopt},
        {0, 768, std::nullopt},
        {-1, 5, std::nullopt},
        // The hidden box takes nothing.
        {412, 334, desktop.main},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop.screen.LayerAt(c.X, c.Y), c.Want) << "at " << c.X << ", " << c.Y;
    }
}

TEST(CompositorTest, TheWindowShownLastLiesOnTop) {
    Desktop desktop({1024, 768});
    desktop.screen.Show(desktop.backdrop);
    EXPECT_EQ(desktop.screen.LayerAt(500, 400), desktop.backdrop);
    desktop.screen.Show(desktop.main);
    EXPECT_EQ(desktop.screen.LayerAt(500, 400), desktop.main);
    desktop.screen.Hide(desktop.main);
    EXPECT_EQ(desktop.screen.LayerAt(500, 400), desktop.backdrop);
    EXPECT_FALSE(desktop.screen.Visible(desktop.main));
}

TEST(CompositorTest, ModalBoxTakesTheMouseAloneWhileItIsUp) {
    Desktop desktop({1024, 768});
    const LayerId box = desktop.screen.Add(Placement::Dialog);
    desktop.screen.Picture(box) = Bitmap(200, 100);
    desktop.screen.SetModal(box, true);
    desktop.screen.Show(box);
    // Centred at the page's own pixels, whatever the scale of the game's window.
    EXPECT_EQ(desktop.screen.AreaOf(box), (Rect{412, 334, 612, 434}));
    EXPECT_EQ(desktop.screen.ScaleOf(box), 1);
    EXPECT_EQ(desktop.screen.LayerAt(412, 334), box);
    EXPECT_EQ(desktop.screen.LayerAt(200, 200), std::nullopt) << "the main window under the box";
    EXPECT_EQ(desktop.screen.LayerAt(5, 5), std::nullopt) << "the backdrop under the box";
    EXPECT_EQ(desktop.screen.Press(200, 200), std::nullopt);
    desktop.screen.Release();
    desktop.screen.Hide(box);
    EXPECT_EQ(desktop.screen.LayerAt(200, 200), desktop.main);
    desktop.screen.Show(box);
    desktop.screen.Remove(box);
    EXPECT_EQ(desktop.screen.LayerAt(200, 200), desktop.main);
}

TEST(CompositorTest, PressedWindowKeepsTheMovesUntilRelease) {
    Desktop desktop({1024, 768});
    EXPECT_EQ(desktop.screen.Press(500, 400), desktop.main);
    EXPECT_EQ(desktop.screen.MoveTarget(5, 5), desktop.main);
    // A second button pressed over the backdrop changes nothing.
    EXPECT_EQ(desktop.screen.Press(5, 5), desktop.main);
    EXPECT_EQ(desktop.screen.ToPicture(desktop.main, 5, 5), (PicturePoint{-107, -87}));
    desktop.screen.Release();
    EXPECT_EQ(desktop.screen.MoveTarget(5, 5), desktop.backdrop);
    EXPECT_EQ(desktop.screen.Press(5, 5), desktop.backdrop);
    EXPECT_EQ(desktop.screen.MoveTarget(500, 400), desktop.backdrop);
}

TEST(CompositorTest, ScaledWindowMapsBlocksToItsPixels) {
    const Desktop desktop({1920, 1200});
    struct Case {
        int X, Y;
        PicturePoint Want;
    };
    // The window lies at (160, 16), each pixel a 2 x 2 block.
    const Case cases[] = {
        {160, 16, {0, 0}},   {161, 17, {0, 0}},   {162, 18, {1, 1}},        {159, 16, {-1, 0}},
        {158, 15, {-1, -1}}, {157, 14, {-2, -1}}, {1759, 1183, {799, 583}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(desktop.screen.ToPicture(desktop.main, c.X, c.Y), c.Want)
            << "at " << c.X << ", " << c.Y;
    }
    EXPECT_EQ(desktop.screen.ScreenArea(desktop.main, Rect{1, 2, 3, 5}), (Rect{162, 20, 166, 26}));
    EXPECT_EQ(desktop.screen.ScreenArea(desktop.backdrop, Rect{1, 2, 3, 5}), (Rect{1, 2, 3, 5}));
}

// A 6 x 4 screen: a 4 x 2 red cover window, a 2 x 1 blue window centred above it.
struct SmallScreen {
    SmallScreen() : screen({6, 4}) {
        screen.SetScale(1);
        lower = screen.Add(Placement::Cover, Green);
        upper = screen.Add(Placement::Centre);
        screen.Picture(lower) = Bitmap(4, 2);
        screen.Picture(lower).Fill(Red);
        screen.Picture(upper) = Bitmap(2, 1);
        screen.Picture(upper).Fill(Blue);
        screen.Show(lower);
        screen.Show(upper);
    }
    // Composes the area and shows it where it lies on the screen's picture,
    // as a page's canvas keeps what it was given. The part is drawn into
    // again each time, as the page's band is.
    Rect Compose(const Rect& area) {
        const ScreenSize size = screen.Size();
        if (shown.Width() != size.Width || shown.Height() != size.Height) {
            shown = Bitmap(size.Width, size.Height, colors::Black);
        }
        const Rect drawn = screen.Compose(area, part);
        EXPECT_EQ(part.Width(), drawn.Width());
        EXPECT_EQ(part.Height(), drawn.Height());
        for (int y = 0; y < part.Height(); ++y) {
            for (int x = 0; x < part.Width(); ++x) {
                shown.SetPixel(drawn.Left + x, drawn.Top + y, part.Pixel(x, y));
            }
        }
        return drawn;
    }
    // The screen as rows of letters: R, B, G (fill), K (black), ? (other).
    std::string Rows() const {
        std::string rows;
        for (int y = 0; y < shown.Height(); ++y) {
            for (int x = 0; x < shown.Width(); ++x) {
                const Color c = shown.Pixel(x, y);
                rows += c == Red             ? 'R'
                        : c == Blue          ? 'B'
                        : c == Green         ? 'G'
                        : c == colors::Black ? 'K'
                                             : '?';
            }
            rows += '\n';
        }
        return rows;
    }
    Compositor screen;
    Bitmap part{1, 1, Blue};
    Bitmap shown;
    LayerId lower = 0;
    LayerId upper = 0;
};

TEST(CompositorTest, ComposesBottomToTopWithTheFillBeyondACoverPicture) {
    SmallScreen s;
    EXPECT_EQ(s.Compose(Rect{-5, -5, 50, 50}), (Rect{0, 0, 6, 4}));
    EXPECT_EQ(s.Rows(), "RRRRGG\n"
                        "RRBBGG\n"
                        "GGGGGG\n"
                        "GGGGGG\n");
}

TEST(CompositorTest, LowerWindowRedrawnUnderAnUpperOneStaysCovered) {
    SmallScreen s;
    s.Compose(Rect{0, 0, 6, 4});
    // The lower window changes all its pixels, one of them under the upper
    // window, and is composed again.
    s.screen.Picture(s.lower).Fill(Green);
    s.screen.Picture(s.lower).SetPixel(3, 1, colors::White);
    EXPECT_EQ(s.Compose(s.screen.ScreenArea(s.lower, Rect{0, 0, 4, 2})), (Rect{0, 0, 4, 2}));
    EXPECT_EQ(s.Rows(), "GGGGGG\n"
                        "GGBBGG\n"
                        "GGGGGG\n"
                        "GGGGGG\n");
    // Hidden, the upper window leaves what lies under it.
    s.screen.Hide(s.upper);
    s.Compose(s.screen.AreaOf(s.upper));
    EXPECT_EQ(s.Rows(), "GGGGGG\n"
                        "GGG?GG\n"
                        "GGGGGG\n"
                        "GGGGGG\n");
    // Where no window lies the screen is black, also in a part of the same
    // size drawn into before.
    s.screen.Hide(s.lower);
    s.Compose(Rect{0, 0, 2, 1});
    EXPECT_EQ(s.Rows().substr(0, 7), "KKGGGG\n");
}

TEST(CompositorTest, LargerScreenKeepsTheCoverPictureAndCentresAgain) {
    SmallScreen s;
    s.screen.SetScreen({8, 5});
    EXPECT_EQ(s.screen.AreaOf(s.upper), (Rect{3, 2, 5, 3}));
    EXPECT_EQ(s.screen.AreaOf(s.lower), (Rect{0, 0, 8, 5}));
    s.Compose(Rect{0, 0, 8, 5});
    EXPECT_EQ(s.Rows(), "RRRRGGGG\n"
                        "RRRRGGGG\n"
                        "GGGBBGGG\n"
                        "GGGGGGGG\n"
                        "GGGGGGGG\n");
    // Smaller than the cover picture: its top-left part shows, and the
    // centred window keeps its top-left corner on the screen.
    s.screen.SetScreen({3, 2});
    EXPECT_EQ(s.screen.AreaOf(s.upper), (Rect{0, 0, 2, 1}));
    s.Compose(Rect{0, 0, 3, 2});
    EXPECT_EQ(s.Rows(), "BBR\n"
                        "RRR\n");
}

TEST(CompositorTest, UnknownWindowIsRefusedForItsPicture) {
    Compositor screen({10, 10});
    EXPECT_THROW(screen.Picture(7), std::invalid_argument);
    EXPECT_EQ(screen.AreaOf(7), Rect{});
    EXPECT_EQ(screen.LayerAt(1, 1), std::nullopt);
}

} // namespace
} // namespace platform
