// The page's storage of a program's lines (IndexedDB): dist/web/pre.js opens
// it before the program starts, reads what is stored and, for a fresh start,
// empties it; the program appends each line as it is written. Lines are
// records of their own under increasing keys, so a line is stored whole or
// not at all, and the browser keeps the order of the writes.
// Linked into the program with --js-library (cmake/Emscripten.cmake).
mergeInto(LibraryManager.library, {
  // Notes the first failure, in the words the game's error box shows.
  $erzfrontStoreFailed: function (store, error) {
    if (!store.failure) {
      store.failure = error && error.name === 'QuotaExceededError'
          ? 'Der Speicher des Browsers ist voll'
          : 'Der Browser verweigert den Speicher' + (error && error.name ? ' (' + error.name + ')' : '');
    }
  },

  // Empties the stored text: a new game replaces the one kept before.
  ErzfrontStoreClear__deps: ['$erzfrontStoreFailed'],
  ErzfrontStoreClear: function () {
    var store = Module.erzfrontStore;
    if (!store || store.failure) {
      return;
    }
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
  ErzfrontStoreAppend__deps: ['$stringToNewUTF8', '$erzfrontStoreFailed'],
  ErzfrontStoreAppend: function (text, length) {
    var store = Module.erzfrontStore;
    if (store && !store.failure) {
      try {
        var line = UTF8ToString(text, length);
        var transaction = store.db.transaction('lines', 'readwrite');
        transaction.objectStore('lines').add(line);
        transaction.onerror = transaction.onabort = function (event) {
          erzfrontStoreFailed(store, event.target.error);
        };
      } catch (error) {
        erzfrontStoreFailed(store, error);
      }
    }
    if (!store) {
      return 0;
    }
    return store.failure ? stringToNewUTF8(store.failure) : 0;
  },
});
