// How a web page's canvas shows the game's screen: the canvas's own pixels,
// the screen the windows are laid out on, and how many canvas pixels each of
// its pixels takes, for a page of a given size and pixel density.
#pragma once

#include "platform/sdl/ScreenBackend.h"

namespace platform {

// The page as the browser reports it.
struct PageView {
    double CssWidth = 0;
    double CssHeight = 0;
    // Device pixels per CSS pixel.
    double PixelRatio = 1;
};

struct PageGeometry {
    // The canvas's own pixels; the canvas covers the page.
    ScreenSize Canvas;
    // The screen the windows are laid out on, in the game's pixels.
    ScreenSize Layout;
    // Canvas pixels per layout pixel in each direction, a whole number.
    int Zoom = 1;
    // The scale of centred windows on the layout (1 to 4; 1 when Zoom grows all).
    int WindowScale = 1;
    // Where the layout's top-left corner lies on the canvas.
    int OffsetX = 0;
    int OffsetY = 0;
    // The canvas has more pixels than the page shows: it is shrunk smoothly.
    bool Smooth = false;
    // Canvas pixels per CSS pixel.
    double CanvasPerCss = 1;

    bool operator==(const PageGeometry&) const = default;
};

// Without a scale the canvas counts in device pixels and the whole layout is
// grown by the largest whole number at which a window of scale.Fit is in view;
// where not even 1 fits, the layout is as large as the page at the size that
// just holds the window, and the canvas is shrunk to the page. A given scale
// counts in CSS pixels: the layout is the page and centred windows grow by it.
PageGeometry FitPage(const PageView& page, const ScaleChoice& scale);

} // namespace platform
