// What the SDL backend's web mode asks of the page beyond what SDL does,
// written for the page itself (SdlWebPage.js beside this file).
#pragma once

#include <cstdint>

extern "C" {

// The page's inner size in CSS pixels, which the canvas covers.
int ErzfrontPageWidth();
int ErzfrontPageHeight();

// 1 when the program was given a scale, 0 when the page picks it.
int ErzfrontScaleGiven();

// Puts width x height pixels (red, green, blue, alpha bytes) on the canvas at (x, y).
void ErzfrontPutPixels(const std::uint8_t* rgba, int x, int y, int width, int height);

// Marks now as the time of the first frame, unless one was marked (the
// sleep marks it after the first pixels).
void ErzfrontMarkFrame();

// Sleeps until ms milliseconds have passed (never when negative) or the
// page's input wakes the program; the page runs meanwhile.
void ErzfrontSleep(double ms);
}
