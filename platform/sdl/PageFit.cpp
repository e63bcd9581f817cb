/*
 * Works out how the program's layout fills a web page's canvas. A positive scale takes the page's
 * CSS size as it is. Otherwise the size in device pixels is compared with the size that must fit:
 * if that fits at least once, the layout is enlarged by a whole factor, else the canvas is made
 * larger than the device area and smoothed.
 */
#include "platform/sdl/PageFit.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Beyond this a window would only grow past any screen there is.
constexpr int MaxZoom = 16;

// At least 1, so that no later division meets a zero size.
int Whole(double value) {
    return std::max(1, static_cast<int>(std::lround(value)));
}

PageGeometry Grown(ScreenSize device, int zoom, double ratio) {
    PageGeometry page;
    page.Canvas = device;
    page.Zoom = zoom;
    page.Layout = ScreenSize{device.Width / zoom, device.Height / zoom};
    // Centres what the whole zoom leaves over: 1003 pixels at zoom 4 give a layout of 250, and the
    // 3 left over an offset of 1.
    page.OffsetX = (device.Width - page.Layout.Width * zoom) / 2;
    page.OffsetY = (device.Height - page.Layout.Height * zoom) / 2;
    page.CanvasPerCss = ratio;
    return page;
}

PageGeometry Shrunk(const PageView& view, ScreenSize device, ScreenSize fit) {
    // The factor at which the window just fits the page, below 1.
    const double factor = std::min(static_cast<double>(device.Width) / fit.Width,
                                   static_cast<double>(device.Height) / fit.Height);
    PageGeometry page;
    // A 400x600 device with a fit of 800x600 has factor 0.5 and gets an 800x1200 layout.
    page.Layout = ScreenSize{std::max(fit.Width, static_cast<int>(std::ceil(device.Width / factor))),
                             std::max(fit.Height, static_cast<int>(std::ceil(device.Height / factor)))};
    page.Canvas = page.Layout;
    page.Smooth = true;
    page.CanvasPerCss = page.Canvas.Width / std::max(view.CssWidth, 1.0);
    return page;
}

} // namespace

PageGeometry FitPage(const PageView& view, const ScaleChoice& scale) {
    const double ratio = view.PixelRatio > 0 ? view.PixelRatio : 1;
    if (scale.Scale > 0) {
        PageGeometry page;
        page.Canvas = ScreenSize{Whole(view.CssWidth), Whole(view.CssHeight)};
        page.Layout = page.Canvas;
        page.WindowScale = scale.Scale;
        return page;
    }
    const ScreenSize device{Whole(view.CssWidth * ratio), Whole(view.CssHeight * ratio)};
    const ScreenSize fit{std::max(scale.Fit.Width, 1), std::max(scale.Fit.Height, 1)};
    // Integer division gives 0 when either side is too small, which selects shrinking.
    const int zoom = std::min({device.Width / fit.Width, device.Height / fit.Height, MaxZoom});
    return zoom >= 1 ? Grown(device, zoom, ratio) : Shrunk(view, device, fit);
}

} // namespace platform
