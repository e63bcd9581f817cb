// What the web backend asks of the page beyond what SDL does, written for the
// page itself (SdlWebPage.js beside this file).
#pragma once

#include <cstdint>

extern "C" {

// A count that moves on whenever the page may have changed its size or pixel density.
int ErzfrontPageChanges();

// The page's inner size in CSS pixels, and device pixels per CSS pixel.
double ErzfrontPageCssWidth();
double ErzfrontPageCssHeight();
double ErzfrontPixelRatio();

// Sizes the canvas on the page (CSS pixels), fills it black, and shows its
// pixels smoothed when it has more of them than the page (smooth != 0), else
// as sharp blocks.
void ErzfrontShowCanvas(double cssWidth, double cssHeight, int smooth);

// Puts width x height pixels (red, green, blue, alpha bytes) on the canvas at (x, y).
void ErzfrontPutPixels(const std::uint8_t* rgba, int x, int y, int width, int height);

// Tells the page where the program's windows lie (the backdrop aside), in
// CSS pixels, so that the page's own controls stay beside them.
void ErzfrontWindowsPlaced(double left, double top, double right, double bottom);

// Marks now as the time of the first frame, unless one was marked (the
// sleep marks it after the first pixels).
void ErzfrontMarkFrame();

// Sleeps until ms milliseconds have passed (never when negative) or the
// page's input wakes the program; the page runs meanwhile.
void ErzfrontSleep(double ms);

// Whether the page is hidden (another tab, a minimised window): non-zero when it is.
int ErzfrontPageHidden();

// What the page may call: a key pressed on the page's own controls (an SDL key
// code), delivered as the keyboard's would be.
void ErzfrontPageKey(int sdlKey);
// The page's "Tempo" button: the next speed in turn.
void ErzfrontPageTempo();
// A list the page shows over the game is open (non-zero) or closed again:
// the game stands still while it is open.
void ErzfrontPageListOpen(int open);
}
