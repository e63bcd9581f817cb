// Runs in the page before the game starts: turns the page's address into the
// game's command line (?scale=N, ?replay=NAME, ?record), fetches a replay
// from beside the page into the virtual file system, has the kept game
// chosen (keeping.js), wakes the game's sleeping loop when the
// page's input arrives, keeps the browser's own gestures off the page, runs
// the page's own controls (F5 and full screen for a touch screen, the
// recording's link, Neues Spiel, Spiele) beside the game's window, and registers the
// service worker that keeps the site for offline starts.
(function () {
  var params = new URLSearchParams(window.location.search);
  var args = Module['arguments'] = Module['arguments'] || [];
  Module['preRun'] = Module['preRun'] || [];

  var scale = params.get('scale');
  if (scale !== null) {
    args.push('--scale', scale);
  }

  // A recording or any simulator script, by a URL relative to the page. It
  // lands in a folder of its own, so that no name replaces the game's data.
  var replay = params.get('replay');
  if (replay !== null) {
    var name = decodeURIComponent(new URL(replay, window.location.href).pathname.split('/').pop()) ||
        'replay';
    args.push('--replay', 'replay/' + name);
    Module['preRun'].push(function () {
      FS.mkdir('/replay');
      addRunDependency('erzfront-replay');
      fetch(replay)
        .then(function (response) {
          if (!response.ok) {
            throw new Error(response.status + ' ' + response.statusText);
          }
          return response.arrayBuffer();
        })
        .then(function (content) {
          FS.writeFile('/replay/' + name, new Uint8Array(content));
        })
        .catch(function (error) {
          // The game reports the file it cannot open.
          console.warn('erzfront: ' + replay + ': ' + error.message);
        })
        .finally(function () {
          removeRunDependency('erzfront-replay');
        });
    });
  }

  // ?record keeps a recording of the session, offered by a small link.
  if (params.has('record') && replay === null) {
    args.push('--record', '/erzfront-recording.txt');
    Module['onRuntimeInitialized'] = function () {
      var link = document.getElementById('recording');
      if (!link) {
        return;
      }
      link.style.display = 'block';
      placeControls();
      link.addEventListener('click', function () {
        var content = FS.readFile('/erzfront-recording.txt');
        if (link.href.indexOf('blob:') === 0) {
          URL.revokeObjectURL(link.href);
        }
        link.href = URL.createObjectURL(new Blob([content], { type: 'text/plain' }));
      });
    };
  }

  // Every game but a replay is kept in the browser's storage, its lines at
  // most a second after the game writes them; which kept game a start goes
  // on with, if any, dist/web/keeping.js decides. An address that asked for
  // a start (?new, ?continue=ID, ?open) loses the request, so that a reload
  // goes on with the game it started rather than starting again.
  if (replay === null) {
    var prepared = PageKeeping.prepare(params);
    var said = ['new', 'continue', 'open'].filter(function (name) { return params.has(name); });
    if (said.length) {
      said.forEach(function (name) { params.delete(name); });
      var rest = params.toString();
      history.replaceState(null, '', window.location.pathname + (rest ? '?' + rest : '') +
                           window.location.hash);
    }
    // The storage is opened, and a kept game read, at once, while the
    // program is still fetched and compiled; the game's start waits for it
    // only if it is not done by then. A game another tab runs is not
    // started: the page shows the games to choose from instead.
    Module['preRun'].push(function () {
      addRunDependency('erzfront-store');
      prepared.then(function (start) {
        if (start) {
          removeRunDependency('erzfront-store');
        } else {
          PageGames.show(true);
        }
      });
    });
    // The link in the corner: this page again, with a new game.
    var startAfresh = function () {
      var link = document.getElementById('new-game');
      if (link) {
        link.href = PageKeeping.address('new', '');
      }
    };
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', startAfresh);
    } else {
      startAfresh();
    }
  }

  // The game sleeps until its next timer is due; input wakes it at once,
  // once the page has handed the event to SDL.
  var wake = function () {
    var waiting = Module.erzfrontWake;
    if (waiting) {
      setTimeout(waiting, 0);
    }
  };
  ['mousedown', 'mouseup', 'mousemove', 'keydown', 'keyup', 'wheel', 'resize', 'focus', 'blur',
   'touchstart', 'touchmove', 'touchend', 'touchcancel', 'orientationchange',
   'fullscreenchange'].forEach(function (type) {
    window.addEventListener(type, wake, true);
  });
  document.addEventListener('visibilitychange', wake, true);

  // SDL keeps the browser from handling a press on the canvas, which would
  // also keep a page embedded in another (a game-hosting site's frame) from
  // taking the keys: a press gives it the focus.
  window.addEventListener('mousedown', function () { window.focus(); }, true);

  // The right button and a long press belong to the game: no context menu,
  // no text selection, no scrolling, zooming or pull-to-refresh over the
  // page. A touch on the page's own controls still makes their click.
  window.addEventListener('contextmenu', function (event) { event.preventDefault(); }, true);
  ['selectstart', 'dragstart', 'gesturestart', 'gesturechange', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (event) { event.preventDefault(); }, { capture: true, passive: false });
  });
  function onControl(event) {
    return event.target && event.target.closest && event.target.closest('#controls button, #controls a');
  }
  document.addEventListener('touchstart', function (event) {
    showTouchControls();
    if (!onControl(event)) {
      event.preventDefault();
    }
  }, { capture: true, passive: false });
  document.addEventListener('touchmove', function (event) { event.preventDefault(); },
                            { capture: true, passive: false });

  // The page's own controls, in the backdrop beside the game's windows,
  // never over them: left of them, else above, right, below, where there is room.
  function placeControls() {
    var box = document.getElementById('controls');
    if (!box) {
      return;
    }
    var page = [window.innerWidth, window.innerHeight];
    box.classList.toggle('upright', page[1] > page[0]);
    var area = Module.erzfrontWindowArea || [page[0], page[1], page[0], page[1]];
    var margin = 6;
    var spots = [
      [area[0], page[1], margin, margin],
      [page[0], area[1], margin, margin],
      [page[0] - area[2], page[1], area[2] + margin, margin],
      [page[0], page[1] - area[3], margin, area[3] + margin],
    ];
    for (var turn = 0; turn < 2; turn++) {
      // Stacked first, then in a row for a page with room only above or below.
      box.style.flexDirection = turn === 0 ? 'column' : 'row';
      var width = box.offsetWidth + 2 * margin, height = box.offsetHeight + 2 * margin;
      for (var i = 0; i < spots.length; i++) {
        if (spots[i][0] >= width && spots[i][1] >= height) {
          box.style.left = spots[i][2] + 'px';
          box.style.top = spots[i][3] + 'px';
          box.style.visibility = 'visible';
          return;
        }
      }
    }
    box.style.visibility = 'hidden';
  }
  Module.erzfrontPlaceControls = placeControls;
  window.addEventListener('resize', function () { setTimeout(placeControls, 0); });

  function showTouchControls() {
    var box = document.getElementById('controls');
    if (box && !box.classList.contains('touch')) {
      box.classList.add('touch');
      placeControls();
    }
  }
  // SDL's key codes of F5 and Pause: the buttons do what the keys do.
  var SDL_KEY_F5 = 0x4000003E;
  var SDL_KEY_PAUSE = 0x40000048;
  function pressKey(key) {
    if (Module.calledRun && Module['_ErzfrontPageKey']) {
      Module['_ErzfrontPageKey'](key);
      wake();
    }
  }
  function fullscreenElement() {
    return document.fullscreenElement || document.webkitFullscreenElement;
  }
  function toggleFullscreen() {
    var root = document.documentElement;
    if (fullscreenElement()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    var asked = (root.requestFullscreen || root.webkitRequestFullscreen).call(root);
    if (asked && asked.then) {
      asked.then(function () {
        // A phone turns to the game's side where the browser lets it.
        if (screen.orientation && screen.orientation.lock) {
          screen.orientation.lock('landscape').catch(function () {});
        }
      }).catch(function () {});
    }
  }
  function setUpControls() {
    var redraw = document.getElementById('redraw');
    var full = document.getElementById('fullscreen');
    if (!redraw || !full) {
      return;
    }
    redraw.addEventListener('click', function () { pressKey(SDL_KEY_F5); });
    var pause = document.getElementById('pause');
    if (pause) {
      pause.addEventListener('click', function () { pressKey(SDL_KEY_PAUSE); });
    }
    var tempo = document.getElementById('tempo');
    if (tempo) {
      // The next speed in turn: 1x, 2x, 4x, 8x, then 1x again.
      tempo.addEventListener('click', function () {
        if (Module.calledRun && Module['_ErzfrontPageTempo']) {
          Module['_ErzfrontPageTempo']();
          wake();
        }
      });
    }
    full.hidden = !(document.fullscreenEnabled || document.webkitFullscreenEnabled);
    full.addEventListener('click', toggleFullscreen);
    if (navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia('(any-pointer: coarse)').matches)) {
      showTouchControls();
    }
    placeControls();
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', setUpControls);
  } else {
    setUpControls();
  }

  // The site kept for starts without a network, and offered for the home screen.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (error) {
        console.warn('erzfront: no service worker: ' + error.message);
      });
    });
  }
})();
