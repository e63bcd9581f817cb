// Runs in the page before the game starts: turns the page's address into the
// game's command line (?scale=N, ?replay=NAME, ?record), fetches a replay
// from beside the page into the virtual file system, and wakes the game's
// sleeping loop when the page's input arrives.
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
