// The program's side of the page's kept texts (PageTexts.js): the text the
// page chose to go on with, and the program's lines as it writes them. The
// page (dist/web/pre.js) sets up Module.erzfrontStore before the program
// starts: the open texts (none while the storage cannot be opened yet, or
// refused), the text chosen, and how many texts are kept. The lines go on
// to the storage together at most a second after they are handed over, as
// one record; the lines of the running text are kept in memory as well, so
// that it can be saved as a file even where the storage failed.
// Linked into the program with --js-library (cmake/Emscripten.cmake).
mergeInto(LibraryManager.library, {
  // Notes the first failure, in the words the game's error box shows.
  $erzfrontStoreFailed: function (store, error) {
    // Marks a catalogue id: the game puts the failure into words.
    var textId = function (id) { return id; };
    if (!store.failure) {
      store.failure = error && error.name === 'QuotaExceededError'
          ? textId('Der Speicher des Browsers ist voll')
          : textId('Der Browser verweigert den Speicher') + (error && error.name ? ' (' + error.name + ')' : '');
    }
  },

  // The store's waiting lines, and its write when the page is hidden or
  // left, set up once, when the program says where its lines go.
  $erzfrontStoreReady__deps: ['$erzfrontStoreWrite'],
  $erzfrontStoreReady: function (store) {
    if (store.waiting) {
      return;
    }
    store.waiting = [];
    store.all = [];
    store.lastWrite = -Infinity;
    var leaving = function () {
      erzfrontStoreWrite(store);
    };
    // The page calls it when the storage opens late (it was blocked).
    store.flush = leaving;
    window.addEventListener('pagehide', leaving);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') {
        leaving();
      }
    });
  },

  // Asks once, a minute after a text was first stored, that the browser
  // keep the storage when it runs short of room.
  $erzfrontStorePersist: function () {
    setTimeout(function () {
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
      }
    }, 60000);
  },

  // Writes the lines waiting, in order, as one record of one transaction,
  // committed at once: a record a line made an idle game's second of timer
  // lines some thirty records for the browser to store. A new text's first
  // write makes the text. Lines wait while the storage is not open yet.
  $erzfrontStoreWrite__deps: ['$erzfrontStoreFailed', '$erzfrontStorePersist'],
  $erzfrontStoreWrite: function (store) {
    if (store.timer) {
      clearTimeout(store.timer);
      store.timer = 0;
    }
    store.lastWrite = performance.now();
    if (store.failure) {
      store.waiting = [];
    }
    if (!store.texts || !store.id || store.waiting.length === 0) {
      return;
    }
    var text = store.waiting.join('');
    store.waiting = [];
    var failed = function (error) {
      erzfrontStoreFailed(store, error);
    };
    try {
      if (!store.created) {
        store.created = true;
        store.next = 1;
        store.texts.create(store.id, text, store.keep).then(erzfrontStorePersist, failed);
      } else {
        store.texts.append(store.id, store.next++, text).catch(failed);
      }
    } catch (error) {
      failed(error);
    }
  },

  // The text the page chose to go on with, as a string the caller frees,
  // or 0 for a new start.
  ErzfrontStoreContinued__deps: ['$stringToNewUTF8'],
  ErzfrontStoreContinued: function () {
    var store = Module.erzfrontStore;
    return store && store.continued ? stringToNewUTF8(store.continued.text) : 0;
  },

  // Where the lines go: after the chosen text, which becomes the newest,
  // or (continues 0) into a new text, the chosen one let go as it is. A
  // text the page read from a file rather than from its storage goes into
  // a new text that holds it first.
  ErzfrontStoreBegin__deps: ['$erzfrontStoreReady'],
  ErzfrontStoreBegin: function (continues) {
    var store = Module.erzfrontStore;
    if (!store) {
      return;
    }
    erzfrontStoreReady(store);
    var chosen = store.continued;
    if (continues && chosen && chosen.id) {
      store.id = chosen.id;
      store.next = chosen.next;
      store.created = true;
      store.all.push(chosen.text);
      if (store.texts) {
        store.texts.raise(chosen.id).catch(function () {});
      }
      return;
    }
    if (chosen && chosen.id && store.texts) {
      store.texts.release(chosen.id);
    }
    store.id = PageTexts.newId();
    store.created = false;
    if (continues && chosen) {
      store.waiting.push(chosen.text);
      store.all.push(chosen.text);
    }
    if (store.texts) {
      store.texts.own(store.id);
    }
  },

  // Appends the bytes; returns 0, or the reason of a failure seen so far
  // (a string the caller frees), after which nothing is stored.
  //
  // A game hands over a line at every timer tick, some thirty a second while
  // it stands idle, and a transaction of each would keep the browser busy
  // for nothing. So a line is written at once only when none was written in
  // the last second; the lines that follow wait, and go together when that
  // second is up, or at once when the page is hidden or left (a reload, a
  // closed tab, a phone turning to another app), which is when a page can be
  // lost. Only the browser itself ending abruptly can cost the last second.
  ErzfrontStoreAppend__deps: ['$stringToNewUTF8', '$erzfrontStoreWrite', '$erzfrontStoreReady'],
  ErzfrontStoreAppend: function (text, length) {
    var store = Module.erzfrontStore;
    if (!store) {
      return 0;
    }
    erzfrontStoreReady(store);
    var line = UTF8ToString(text, length);
    store.all.push(line);
    if (!store.failure) {
      store.waiting.push(line);
      var since = performance.now() - store.lastWrite;
      if (since >= 1000) {
        erzfrontStoreWrite(store);
      } else if (!store.timer) {
        store.timer = setTimeout(function () {
          erzfrontStoreWrite(store);
        }, 1000 - since);
      }
    }
    return store.failure ? stringToNewUTF8(store.failure) : 0;
  },
});
