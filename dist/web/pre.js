// Runs in the page before the game starts: turns the page's address into the
// game's command line (?scale=N, ?replay=NAME, ?record, ?new), fetches a
// replay from beside the page into the virtual file system, brings back the
// game kept in the browser's storage, and wakes the game's sleeping loop when
// the page's input arrives.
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
      link.addEventListener('click', function () {
        var content = FS.readFile('/erzfront-recording.txt');
        if (link.href.indexOf('blob:') === 0) {
          URL.revokeObjectURL(link.href);
        }
        link.href = URL.createObjectURL(new Blob([content], { type: 'text/plain' }));
      });
    };
  }

  // Every game but a replay is kept in the browser's storage (IndexedDB), a
  // line at a time as the game writes it (PageStore.js); a page opened while
  // one is kept continues it. ?new, the link "Neues Spiel" and ?record start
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
    Module['preRun'].push(function () {
      ENV['XDG_STATE_HOME'] = '/state';
      addRunDependency('erzfront-store');
      var done = function () {
        removeRunDependency('erzfront-store');
      };
      // Storage the browser refuses (a private window, a policy): the game
      // says so when it writes its first line, and plays on unkept.
      var refused = function (error) {
        Module.erzfrontStore = { db: null, failure: 'Der Browser verweigert den Speicher' +
                                 (error && error.name ? ' (' + error.name + ')' : '') };
        done();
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
        Module.erzfrontStore = { db: db, failure: null };
        if (fresh) {
          done();
          return;
        }
        var read = db.transaction('lines').objectStore('lines').getAll();
        read.onsuccess = function () {
          if (read.result.length > 0) {
            FS.mkdirTree('/state/erzfront');
            FS.writeFile('/state/erzfront/2000-01-01_00-00-00.sim', read.result.join(''));
            args.push('--continue');
          }
          done();
        };
        read.onerror = function () {
          refused(read.error);
        };
      };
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
   'touchstart', 'touchmove', 'touchend'].forEach(function (type) {
    window.addEventListener(type, wake, true);
  });
  document.addEventListener('visibilitychange', wake, true);

  // SDL keeps the browser from handling a press on the canvas, which would
  // also keep a page embedded in another (a game-hosting site's frame) from
  // taking the keys: a press gives it the focus.
  window.addEventListener('mousedown', function () { window.focus(); }, true);

  // The right button belongs to the game: no context menu over the page.
  window.addEventListener('contextmenu', function (event) { event.preventDefault(); }, true);
})();
