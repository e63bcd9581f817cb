// What the web backend asks of the page, beyond what SDL does: the page's
// size and pixel density, the canvas's size on the page, pixels onto the
// canvas, and the sleep until the next deadline or the page's next input.
// Linked into the program with --js-library (cmake/Emscripten.cmake).
mergeInto(LibraryManager.library, {
  // How often the page may have changed its size or pixel density: the
  // program looks at the page again only when this has moved on.
  ErzfrontPageChanges__postset:
      "['resize', 'orientationchange', 'fullscreenchange', 'webkitfullscreenchange'].forEach(" +
      "function (type) { window.addEventListener(type, function () { Module.erzfrontPageChanges =" +
      " (Module.erzfrontPageChanges || 0) + 1; }, true); });",
  ErzfrontPageChanges: function () {
    return Module.erzfrontPageChanges || 0;
  },

  // The page's inner size in CSS pixels, and device pixels per CSS pixel.
  ErzfrontPageCssWidth: function () {
    return Math.max(1, window.innerWidth);
  },
  ErzfrontPageCssHeight: function () {
    return Math.max(1, window.innerHeight);
  },
  ErzfrontPixelRatio: function () {
    return window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
  },

  // Sizes the canvas on the page and fills it black: sharp blocks, or
  // smoothed where the canvas has more pixels than the page shows.
  ErzfrontShowCanvas: function (cssWidth, cssHeight, smooth) {
    var canvas = Module['canvas'];
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
    canvas.classList.toggle('smooth', !!smooth);
    if (!Module.erzfrontContext) {
      Module.erzfrontContext = canvas.getContext('2d', { alpha: false });
    }
    Module.erzfrontContext.fillStyle = '#000';
    Module.erzfrontContext.fillRect(0, 0, canvas.width, canvas.height);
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

  // Where the program's windows lie on the page, in CSS pixels: the page
  // keeps its own controls beside them (dist/web/pre.js).
  ErzfrontWindowsPlaced: function (left, top, right, bottom) {
    Module.erzfrontWindowArea = [left, top, right, bottom];
    if (Module.erzfrontPlaceControls) {
      Module.erzfrontPlaceControls();
    }
  },

  // Whether the page is hidden; its visibilitychange wakes the program
  // (dist/web/pre.js), which then looks again.
  ErzfrontPageHidden: function () {
    return document.hidden ? 1 : 0;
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
