// Which kept game a start of the page plays, decided here alone: the games
// live in the browser's storage (platform/sdl/web/PageTexts.js), five of
// them, each owned by the tab that runs it. ?new and ?record start a new
// game beside the others; ?continue=ID goes on with that game; a file
// opened where the storage is refused comes as ?open; otherwise the newest
// game goes on, unless another tab runs it: then the program does not
// start, and the page shows its games (dist/web/games.js) for the player to
// choose. The program learns the choice through PageStore.js.
var PageKeeping = (function () {
  'use strict';
  var KEPT = 5;
  var DATABASE = 'erzfront';
  // Where a file opened without the storage waits for the reload.
  var OPENED = 'erzfront-open';
  // The name of the page this tab left, for the leases it held.
  var LEFT = 'erzfront-left';

  function formerTab(tab) {
    var former = null;
    try {
      former = sessionStorage.getItem(LEFT);
      sessionStorage.removeItem(LEFT);
      window.addEventListener('pagehide', function () {
        sessionStorage.setItem(LEFT, tab);
      });
    } catch (error) {
      former = null;
    }
    return former;
  }

  // Owns the game; a page just left may still hold it for a moment (its
  // lock goes when the browser has done with it), so a refusal is tried
  // again a few times before the game counts as another tab's.
  function own(texts, id, tries) {
    return texts.own(id).then(function (mine) {
      if (mine || tries <= 1) {
        return mine;
      }
      return new Promise(function (later) {
        setTimeout(later, 250);
      }).then(function () {
        return own(texts, id, tries - 1);
      });
    });
  }

  // A reason for the game's error box, which shows it in the language shown.
  function textId(id) {
    return id;
  }

  function refusedText(error) {
    return textId('Der Browser verweigert den Speicher') +
           (error && error.name ? ' (' + error.name + ')' : '');
  }

  // A line of the page's controls: shown with the text, or hidden.
  function say(id, text) {
    var element = document.getElementById(id);
    if (element) {
      if (text) {
        element.textContent = text;
      }
      element.hidden = !text;
      if (Module.erzfrontPlaceControls) {
        Module.erzfrontPlaceControls();
      }
    }
  }

  // Opens the storage and chooses the game; resolves true when the program
  // may start, false when another tab runs the game it would go on with.
  function prepare(params) {
    var fresh = params.has('new') || params.has('record');
    var wanted = params.get('continue');
    var store = Module.erzfrontStore = {
      texts: null, failure: null, continued: null, busy: null, keep: KEPT, id: null,
      tab: PageTexts.newId(),
    };
    if (params.has('open')) {
      var text = null;
      try {
        text = sessionStorage.getItem(OPENED);
        sessionStorage.removeItem(OPENED);
      } catch (error) {
        text = null;
      }
      fresh = true;
      if (text) {
        store.continued = { id: null, text: text };
      }
    }
    return new Promise(function (go) {
      var decided = false;
      var decide = function (start) {
        if (!decided) {
          decided = true;
          go(start);
        }
      };
      var opening;
      try {
        opening = PageTexts.open(DATABASE, store.tab, formerTab(store.tab), {
          // An older page holds the storage open: this one plays a new game,
          // kept once the older lets the storage go.
          blocked: function () {
            // One literal, so that the catalogue's template finds it whole.
            say('keep-note',
                erzText('Das Spiel wird gesichert, sobald das ältere Fenster des Spiels geschlossen ist.'));
            decide(true);
          },
          // A newer page needs the storage: this one stops keeping (the
          // game's error box says so at its next line) and offers a reload.
          closing: function () {
            store.texts = null;
            store.failure = store.failure ||
                textId('Ein neueres Fenster des Spiels braucht den Speicher; Neu laden sichert wieder');
            say('reload', erzText('Neu laden'));
          },
        });
      } catch (error) {
        opening = Promise.reject(error);
      }
      opening.then(function (texts) {
        store.texts = texts;
        if (decided) {
          // Opened after all: the game played meanwhile is kept from now on.
          say('keep-note', '');
          if (store.id) {
            texts.own(store.id);
          }
          if (store.flush) {
            store.flush();
          }
          return undefined;
        }
        if (fresh) {
          decide(true);
          return undefined;
        }
        var which = wanted !== null ? Promise.resolve(wanted) : texts.list().then(function (all) {
          return all.length ? all[0].id : null;
        });
        return which.then(function (id) {
          if (id === null) {
            decide(true);
            return undefined;
          }
          return own(texts, id, 5).then(function (mine) {
            if (!mine) {
              store.busy = id;
              decide(false);
              return undefined;
            }
            return texts.read(id).then(function (read) {
              if (read.text) {
                store.continued = { id: id, text: read.text, next: read.next };
              } else {
                texts.release(id);
              }
              decide(true);
            });
          });
        });
      }).catch(function (error) {
        // Storage the browser refuses (a private window, a policy): the game
        // says so when it writes its first line, and plays on unkept.
        store.texts = null;
        store.failure = store.failure || refusedText(error);
        decide(true);
      });
    });
  }

  // Hands a recording read from a file over to a reload that continues it
  // as a new kept game; where the storage is refused, through the tab's
  // session storage. Resolves with the address to go to, or rejects.
  function handOver(text) {
    var store = Module.erzfrontStore;
    var texts = store && store.texts;
    if (texts) {
      var id = PageTexts.newId();
      return texts.own(id).then(function () {
        return texts.create(id, text, KEPT);
      }).then(function () {
        texts.release(id);
        return address('continue', id);
      });
    }
    return new Promise(function (done) {
      sessionStorage.setItem(OPENED, text);
      done(address('open', ''));
    });
  }

  // This page's address with the start it asks for, and its other
  // settings (?scale) kept.
  function address(name, value) {
    var params = new URLSearchParams(window.location.search);
    ['new', 'continue', 'open', 'replay'].concat(name === 'new' ? [] : ['record']).forEach(
      function (each) {
        params.delete(each);
      });
    params.set(name, value);
    return window.location.pathname + '?' + params.toString().replace(/=(&|$)/g, '$1');
  }

  return { prepare: prepare, handOver: handOver, address: address, KEPT: KEPT };
})();
