// The list of kept games over the backdrop (#games in index.html), opened by
// the link "Spiele" beside the window, or shown by itself when another tab
// runs the game this one would go on with: newest first, when each began and
// how long it was played, to go on with or to save as a file; and a
// recording from a file (chosen, or dropped on the page) to go on with as a
// new game. While the list is open the game gets no input.
var PageGames = (function () {
  'use strict';
  var MARK = '# erzfront recording';
  var opened = false;
  var links = [];

  function element(id) {
    return document.getElementById(id);
  }

  function pad(number) {
    return (number < 10 ? '0' : '') + number;
  }

  // A recording's start ('YYYY-MM-DD HH:MM:SS', UTC) in local time, to the minute.
  function localTime(began) {
    var time = began ? new Date(began.replace(' ', 'T') + 'Z') : null;
    if (!time || isNaN(time.getTime())) {
      return '?';
    }
    return time.getFullYear() + '-' + pad(time.getMonth() + 1) + '-' + pad(time.getDate()) + ' ' +
        pad(time.getHours()) + ':' + pad(time.getMinutes());
  }

  // The file a game is saved as: after when it began, as the desktop names its kept games.
  function fileName(began) {
    return began ? began.replace(' ', '_').replace(/:/g, '-') + '.sim' : 'erzfront.sim';
  }

  // The whole minutes of game time a restore of the recording reaches: its
  // clock moves only by `run MS` lines (ticks are delivered at once, and
  // `early` lines come at the start).
  function minutesPlayed(text) {
    var total = 0;
    var run = /^[ \t]*run[ \t]+(-?\d+)[ \t]*\r?$/gm;
    var found;
    while ((found = run.exec(text)) !== null) {
      total += Math.max(0, parseInt(found[1], 10));
    }
    return Math.floor(total / 60000);
  }

  // The rows: every kept game, the newest first, and the running game from
  // the lines in memory where the storage holds none of it.
  function games() {
    var store = Module.erzfrontStore || {};
    var texts = store.texts;
    var running = store.all ? store.all.join('') : '';
    var listed = texts ? Promise.all([texts.list(), texts.ownedElsewhere()]) : Promise.resolve([[], {}]);
    return listed.catch(function () { return [[], {}]; }).then(function (found) {
      var records = found[0], elsewhere = found[1];
      return Promise.all(records.map(function (record) {
        var here = record.id === store.id;
        var read = here ? Promise.resolve({ text: running }) : texts.read(record.id);
        return read.then(function (got) {
          return { id: record.id, began: record.began || PageTexts.beganOf(got.text), text: got.text,
                   here: here, elsewhere: !!elsewhere[record.id] && !here };
        });
      })).then(function (rows) {
        var stored = rows.some(function (row) { return row.here; });
        if (store.id && !stored && running) {
          rows.unshift({ id: store.id, began: PageTexts.beganOf(running), text: running, here: true,
                         elsewhere: false });
        }
        return rows;
      });
    });
  }

  function button(text, className, action) {
    var made = document.createElement('button');
    made.type = 'button';
    made.className = className;
    made.textContent = text;
    made.addEventListener('click', action);
    return made;
  }

  function row(game) {
    var item = document.createElement('tr');
    item.className = 'game';
    item.dataset.id = game.id;
    var began = document.createElement('td');
    began.className = 'began';
    began.textContent = localTime(game.began);
    var played = document.createElement('td');
    played.className = 'played';
    played.textContent = minutesPlayed(game.text) + ' ' + erzText('Min.');
    var mark = document.createElement('td');
    mark.className = 'mark';
    mark.textContent = game.here ? erzText('läuft hier')
                   : game.elsewhere ? erzText('läuft in einem anderen Fenster') : '';
    var actions = document.createElement('td');
    var go = button(erzText('Weiterspielen'), 'continue', function () {
      window.location.assign(PageKeeping.address('continue', game.id));
    });
    go.disabled = game.here || game.elsewhere;
    var save = document.createElement('a');
    save.className = 'download';
    save.textContent = erzText('Herunterladen');
    save.download = fileName(game.began);
    save.href = URL.createObjectURL(new Blob([game.text], { type: 'text/plain' }));
    links.push(save.href);
    actions.append(go, save);
    item.append(began, played, mark, actions);
    return item;
  }

  function note(text) {
    var shown = element('games-note');
    shown.textContent = text || '';
    shown.hidden = !text;
  }

  // Opens the list; busy: another tab runs the game this one would go on with.
  function show(busy) {
    var list = element('games');
    if (!list) {
      return Promise.resolve();
    }
    opened = true;
    list.hidden = false;
    element('games-busy').hidden = !busy;
    note('');
    return games().then(function (rows) {
      links.forEach(function (link) { URL.revokeObjectURL(link); });
      links = [];
      var table = element('games-rows');
      table.textContent = '';
      rows.forEach(function (game) {
        table.append(row(game));
      });
      var first = list.querySelector('button:not([disabled]), a.download');
      if (first) {
        first.focus();
      }
    });
  }

  function close() {
    var list = element('games');
    if (list) {
      list.hidden = true;
    }
    opened = false;
    var canvas = Module['canvas'];
    if (canvas && canvas.focus) {
      canvas.focus();
    }
  }

  // A recording from a file goes on as a new kept game, in a reload; a file
  // that is none is said so, and nothing changes.
  function openFile(file) {
    if (!file) {
      return Promise.resolve();
    }
    return file.text().then(function (text) {
      if (text.indexOf(MARK) !== 0 || text.indexOf('\n') < 0) {
        note(erzText('Diese Datei ist keine Aufnahme des Spiels.'));
        return undefined;
      }
      return PageKeeping.handOver(text.slice(0, text.lastIndexOf('\n') + 1)).then(function (next) {
        window.location.assign(next);
      });
    }).catch(function (error) {
      note(erzText('Die Datei kann nicht geöffnet werden') +
           (error && error.name ? ' (' + error.name + ')' : '') + '.');
    });
  }

  // While the list is open, no key, click or touch reaches the game: each
  // stops here, before SDL's listeners, and the list's own controls still get
  // theirs (a click, a focus, a button's key) from the browser itself.
  function holdInput(event) {
    if (!opened) {
      return;
    }
    var list = element('games');
    var inside = list && list.contains(event.target);
    if (event.type === 'keydown' && event.key === 'Escape') {
      event.preventDefault();
      close();
    } else if (!inside && event.cancelable && event.type !== 'keyup') {
      event.preventDefault();
    }
    event.stopPropagation();
  }

  function setUp() {
    var link = element('games-link');
    if (!link) {
      return;
    }
    link.addEventListener('click', function (event) {
      event.preventDefault();
      show(false);
    });
    element('games-close').addEventListener('click', close);
    var input = element('games-file');
    element('games-open').addEventListener('click', function () {
      input.value = '';
      input.click();
    });
    input.addEventListener('change', function () {
      openFile(input.files && input.files[0]);
    });
    ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'wheel', 'pointerdown',
     'pointerup', 'pointermove', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
     'contextmenu'].forEach(function (type) {
      window.addEventListener(type, holdInput, { capture: true, passive: false });
    });
    // A recording dropped on the page is opened as one chosen.
    window.addEventListener('dragover', function (event) {
      event.preventDefault();
    });
    window.addEventListener('drop', function (event) {
      event.preventDefault();
      var files = event.dataTransfer && event.dataTransfer.files;
      if (files && files.length) {
        var shown = opened ? Promise.resolve() : show(false);
        shown.then(function () { openFile(files[0]); });
      }
    });
  }
  if (document.readyState === 'loading') {
    document.addEventListener('DOMContentLoaded', setUp);
  } else {
    setUp();
  }

  return { show: show, close: close, openFile: openFile, minutesPlayed: minutesPlayed };
})();
