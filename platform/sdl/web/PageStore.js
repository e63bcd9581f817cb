// The page's storage of a program's lines (IndexedDB): dist/web/pre.js opens
// it before the program starts, reads what is stored and, for a fresh start,
// empties it; the program hands over each line as it is written, and the
// lines go on to the storage together at most a second later, as one record.
// Records hold whole lines under increasing keys, so a line is stored whole
// or not at all, and the browser keeps the order of the writes.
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
  // left, set up once, by whichever call comes first: a new game's clear or
  // a continued game's first line.
  $erzfrontStoreReady__deps: ['$erzfrontStoreWrite'],
  $erzfrontStoreReady: function (store) {
    if (store.waiting) {
      return;
    }
    store.waiting = [];
    store.lastWrite = -Infinity;
    var leaving = function () {
      erzfrontStoreWrite(store);
    };
    window.addEventListener('pagehide', leaving);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') {
        leaving();
      }
    });
  },

  // Writes the lines waiting, in order, as one record of one transaction,
  // committed at once: a record a line made an idle game's second of timer
  // lines some thirty records for the browser to store.
  $erzfrontStoreWrite__deps: ['$erzfrontStoreFailed'],
  $erzfrontStoreWrite: function (store) {
    if (store.timer) {
      clearTimeout(store.timer);
      store.timer = 0;
    }
    store.lastWrite = performance.now();
    var lines = store.waiting;
    store.waiting = [];
    if (lines.length === 0 || store.failure) {
      return;
    }
    try {
      var transaction = store.db.transaction('lines', 'readwrite');
      transaction.objectStore('lines').add(lines.join(''));
      transaction.onerror = transaction.onabort = function (event) {
        erzfrontStoreFailed(store, event.target.error);
      };
      if (transaction.commit) {
        transaction.commit();
      }
    } catch (error) {
      erzfrontStoreFailed(store, error);
    }
  },

  // Empties the stored text: a new game replaces the one kept before.
  ErzfrontStoreClear__deps: ['$erzfrontStoreFailed', '$erzfrontStoreReady'],
  ErzfrontStoreClear: function () {
    var store = Module.erzfrontStore;
    if (!store || store.failure) {
      return;
    }
    erzfrontStoreReady(store);
    store.waiting = [];
    try {
      var transaction = store.db.transaction('lines', 'readwrite');
      transaction.objectStore('lines').clear();
      transaction.onerror = transaction.onabort = function (event) {
        erzfrontStoreFailed(store, event.target.error);
      };
    } catch (error) {
      erzfrontStoreFailed(store, error);
    }
  },

  // Appends the bytes as one record; returns 0, or the reason of a failure
  // seen so far (a string the caller frees), after which nothing is stored.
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
    if (!store.failure) {
      erzfrontStoreReady(store);
      store.waiting.push(UTF8ToString(text, length));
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
