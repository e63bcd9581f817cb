// What the SDL backend's web mode asks of the page, beyond what SDL does: the
// page's size, whether the program was given a scale, pixels onto the
// canvas, and the sleep until the next deadline or the page's next input.
// Linked into the program with --js-library (cmake/Emscripten.cmake).
mergeInto(LibraryManager.library, {
  // The page's inner size in CSS pixels: the canvas covers it, one canvas
  // pixel to each (a screen of a higher pixel ratio enlarges them unsmoothed).
  ErzfrontPageWidth: function () {
    return Math.max(1, window.innerWidth | 0);
  },
  ErzfrontPageHeight: function () {
    return Math.max(1, window.innerHeight | 0);
  },

  // Whether the program was given a scale; without one the page picks it.
  ErzfrontScaleGiven: function () {
    return (Module['arguments'] || []).indexOf('--scale') >= 0 ? 1 : 0;
  },

  // Puts width x height pixels (red, green, blue, alpha bytes) on the canvas at (x, y).
  ErzfrontPutPixels: function (rgba, x, y, width, height) {
    if (!Module.erzfrontContext) {
      Module.erzfrontContext = Module['canvas'].getContext('2d', { alpha: false });
    }
    Module.erzfrontDrawn = true;
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.erzfrontContext.putImageData(new ImageData(pixels, width, height), x, y);
  },

  // Marks now as the time of the first frame, once: what the program drew
  // shows as soon as it lets the browser run.
  ErzfrontMarkFrame: function () {
    if (!Module.erzfrontFirstFrame) {
      Module.erzfrontFirstFrame = performance.now();
    }
  },

  // Sleeps until the time has passed (never when negative) or the page's
  // input wakes the program (dist/web/pre.js calls Module.erzfrontWake).
  ErzfrontSleep__deps: ['ErzfrontMarkFrame'],
  ErzfrontSleep: function (ms) {
    if (Module.erzfrontDrawn) {
      _ErzfrontMarkFrame();
    }
    return Asyncify.handleSleep(function (wakeUp) {
      var timer = 0;
      function done() {
        clearTimeout(timer);
        if (Module.erzfrontWake === done) {
          Module.erzfrontWake = null;
        }
        wakeUp();
      }
      if (ms >= 0) {
        timer = setTimeout(done, ms);
      }
      Module.erzfrontWake = done;
    });
  },
});
