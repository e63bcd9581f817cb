// Tests of how the page's canvas shows the game's screen: the whole window in
// view at the largest whole number of device pixels per game pixel, shrunk
// where not even one fits, and a given scale counted in CSS pixels.
#include "platform/sdl/PageFit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr ScreenSize Window{800, 584};

struct FitCase {
    const char* Name;
    PageView Page;
    int Scale;
    ScreenSize Canvas;
    ScreenSize Layout;
    int Zoom;
    int WindowScale;
    int OffsetX;
    int OffsetY;
    bool Smooth;
};

TEST(PageFitTest, ShowsTheWholeWindowAtTheLargestWholeNumberThatFits) {
    const FitCase cases[] = {
        {"phone held sideways", {844, 390, 3}, 0, {2532, 1170}, {1266, 585}, 2, 1, 0, 0, false},
        {"phone held upright", {390, 844, 3}, 0, {1170, 2532}, {1170, 2532}, 1, 1, 0, 0, false},
        {"tablet", {1180, 820, 2}, 0, {2360, 1640}, {1180, 820}, 2, 1, 0, 0, false},
        {"desktop", {1920, 1080, 1}, 0, {1920, 1080}, {1920, 1080}, 1, 1, 0, 0, false},
        {"dense laptop", {1440, 900, 2}, 0, {2880, 1800}, {960, 600}, 3, 1, 0, 0, false},
        {"desktop at 125 %", {1536, 864, 1.25}, 0, {1920, 1080}, {1920, 1080}, 1, 1, 0, 0, false},
        // The pixels left over beside a grown layout are split on both sides.
        {"odd remainder", {3203, 2339, 1}, 0, {3203, 2339}, {800, 584}, 4, 1, 1, 1, false},
        // Too narrow even for one: the page shows the window's width, smoothed.
        {"small phone upright", {375, 667, 2}, 0, {800, 1423}, {800, 1423}, 1, 1, 0, 0, true},
        {"short page", {1000, 292, 1}, 0, {2000, 584}, {2000, 584}, 1, 1, 0, 0, true},
        // A given scale: N CSS pixels per game pixel, the page as the layout.
        {"scale 2 given", {1024, 768, 2}, 2, {1024, 768}, {1024, 768}, 1, 2, 0, 0, false},
        {"scale 1 given, too small", {600, 400, 3}, 1, {600, 400}, {600, 400}, 1, 1, 0, 0, false},
    };
    for (const FitCase& c : cases) {
        const PageGeometry page = FitPage(c.Page, ScaleChoice{c.Scale, Window});
        EXPECT_EQ(page.Canvas.Width, c.Canvas.Width) << c.Name;
        EXPECT_EQ(page.Canvas.Height, c.Canvas.Height) << c.Name;
        EXPECT_EQ(page.Layout.Width, c.Layout.Width) << c.Name;
        EXPECT_EQ(page.Layout.Height, c.Layout.Height) << c.Name;
        EXPECT_EQ(page.Zoom, c.Zoom) << c.Name;
        EXPECT_EQ(page.WindowScale, c.WindowScale) << c.Name;
        EXPECT_EQ(page.OffsetX, c.OffsetX) << c.Name;
        EXPECT_EQ(page.OffsetY, c.OffsetY) << c.Name;
        EXPECT_EQ(page.Smooth, c.Smooth) << c.Name;
    }
}

TEST(PageFitTest, WithoutAScaleTheWindowIsAlwaysWhollyOnTheCanvas) {
    // Every page from a watch to a wall, at the usual densities.
    for (const double ratio : {1.0, 1.25, 1.5, 2.0, 2.625, 3.0}) {
        for (int width = 200; width <= 4000; width += 137) {
            for (int height = 150; height <= 2500; height += 113) {
                const PageGeometry page = FitPage(PageView{double(width), double(height), ratio},
                                                  ScaleChoice{0, Window});
                const std::string name = std::to_string(width) + " x " + std::to_string(height) +
                                         " at " + std::to_string(ratio);
                ASSERT_GE(page.Layout.Width, Window.Width) << name;
                ASSERT_GE(page.Layout.Height, Window.Height) << name;
                ASSERT_LE(page.OffsetX + page.Layout.Width * page.Zoom, page.Canvas.Width) << name;
                ASSERT_LE(page.OffsetY + page.Layout.Height * page.Zoom, page.Canvas.Height)
                    << name;
                // Grown by one more, the window would not fit the device pixels.
                if (!page.Smooth) {
                    ASSERT_TRUE(Window.Width * (page.Zoom + 1) > page.Canvas.Width ||
                                Window.Height * (page.Zoom + 1) > page.Canvas.Height)
                        << name;
                }
            }
        }
    }
}

} // namespace
} // namespace platform
