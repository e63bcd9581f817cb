// Runs in the page before the game starts: turns the page's address into the
// game's command line (?scale=N, ?replay=NAME, ?record, ?new), fetches a
// replay from beside the page into the virtual file system, brings back the
// game kept in the browser's storage, wakes the game's sleeping loop when the
// page's input arrives, keeps the browser's own gestures off the page, runs
// the page's own controls (F5 and full screen for a touch screen, the
// recording's link, Neues Spiel) beside the game's window, and registers the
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

  // Every game but a replay is kept in the browser's storage (IndexedDB),
  // its lines at most a second after the game writes them (PageStore.js); a
  // page opened while one is kept continues it. ?new, the link "Neues Spiel" and ?record start
  // afresh, and the new game replaces the kept one.
  if (replay === null) {
    var fresh = params.has('new') || params.has('record');
    if (params.has('new')) {
      // A reload of this page brings the new game back, not a newer one.
      params.delete('new');
      var rest = params.toString();
      history.replaceState(null, '', window.location.pathname + (rest ? '?' + rest : '') +
                           window.location.hash);
    }
    // The storage is opened, and a kept game read, at once, while the
    // program is still fetched and compiled; the game's start waits for it
    // only if it is not done by then.
    var kept = new Promise(function (found) {
      // Storage the browser refuses (a private window, a policy): the game
      // says so when it writes its first line, and plays on unkept.
      var refused = function (error) {
        found({ store: { db: null, failure: 'Der Browser verweigert den Speicher' +
                         (error && error.name ? ' (' + error.name + ')' : '') }, text: '' });
      };
      var request;
      try {
        request = indexedDB.open('erzfront', 1);
      } catch (error) {
        refused(error);
        return;
      }
      request.onupgradeneeded = function () {
        request.result.createObjectStore('lines', { autoIncrement: true });
      };
      request.onerror = function () {
        refused(request.error);
      };
      request.onsuccess = function () {
        var db = request.result;
        var store = { db: db, failure: null };
        if (fresh) {
          found({ store: store, text: '' });
          return;
        }
        var read = db.transaction('lines').objectStore('lines').getAll();
        read.onsuccess = function () {
          found({ store: store, text: read.result.join('') });
        };
        read.onerror = function () {
          refused(read.error);
        };
      };
    });
    Module['preRun'].push(function () {
      ENV['XDG_STATE_HOME'] = '/state';
      addRunDependency('erzfront-store');
      kept.then(function (found) {
        Module.erzfrontStore = found.store;
        if (found.text) {
          FS.mkdirTree('/state/erzfront');
          FS.writeFile('/state/erzfront/2000-01-01_00-00-00.sim', found.text);
          args.push('--continue');
        }
        removeRunDependency('erzfront-store');
      });
    });
    // The link in the corner: this page again, afresh.
    var startAfresh = function () {
      var link = document.getElementById('new-game');
      if (link) {
        var again = new URLSearchParams(params);
        again.set('new', '');
        link.href = window.location.pathname + '?' + again.toString().replace(/new=(&|$)/, 'new$1');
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
