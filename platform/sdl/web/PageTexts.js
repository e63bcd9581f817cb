// The kept texts of a page in the browser's storage (IndexedDB), and which
// tab owns which of them. Each text has a record (an id; a number that
// orders the texts, one more than the highest when a text is made or goes
// on; when it began, as its first line tells; the lease of the tab that
// holds it where the page has no Web Locks) and its lines as records keyed
// by text and sequence, each a string of whole lines. Version 1 of the
// database kept one text in a store `lines`; it is carried over as one of
// the texts. A tab owns a text it writes: a Web Lock of the text's name held
// for the tab's life, or, where the page has no Web Locks (an address other
// than HTTPS or localhost), a lease in the record that the tab renews, taken
// over by another tab only when it has not been renewed for a while.
// Loaded before the program (--pre-js, cmake/Emscripten.cmake); the page
// (dist/web/pre.js) opens it, and PageStore.js writes the program's lines.
var PageTexts = (function () {
  'use strict';
  var VERSION = 2;
  // Leases are renewed this often, and taken over when older than STALE.
  var RENEW = 4000, STALE = 15000;

  function request(call) {
    return new Promise(function (done, failed) {
      call.onsuccess = function () { done(call.result); };
      call.onerror = function () { failed(call.error); };
    });
  }

  // Calls then(result) from the request's success event itself, while its
  // transaction is still active (a promise's callback may come too late
  // for more requests in some engines).
  function then(call, done) {
    call.onsuccess = function () { done(call.result); };
  }

  function finished(transaction) {
    return new Promise(function (done, failed) {
      transaction.oncomplete = function () { done(); };
      transaction.onerror = transaction.onabort = function () {
        failed(transaction.error || new DOMException('aborted', 'AbortError'));
      };
    });
  }

  // 'YYYY-MM-DD HH:MM:SS' of the first line `# NAME recording of version V,
  // YYYY-MM-DD HH:MM:SS UTC`, or '' when the text does not begin so.
  function beganOf(text) {
    var first = text.slice(0, text.indexOf('\n') >= 0 ? text.indexOf('\n') : text.length);
    var found = /^# \S+ recording of version [^,]*, (\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) UTC/.exec(first);
    return found ? found[1] : '';
  }

  function newId() {
    return Date.now().toString(36) + '-' + Math.floor(Math.random() * 0x100000000).toString(36);
  }

  // The store in version 2, with the text of version 1 as its first text.
  function upgrade(db, transaction, oldVersion) {
    var texts = db.createObjectStore('texts', { keyPath: 'id' });
    var lines = db.createObjectStore('chunks');
    if (oldVersion < 1 || !db.objectStoreNames.contains('lines')) {
      return;
    }
    var old = transaction.objectStore('lines').getAll();
    old.onsuccess = function () {
      var text = old.result.join('');
      if (text) {
        var id = newId();
        texts.add({ id: id, order: 1, began: beganOf(text), lease: null });
        lines.add(text, [id, 0]);
      }
      db.deleteObjectStore('lines');
    };
  }

  // Opens the database named; events: blocked() while an older page holds
  // an older version open (the open goes on and succeeds once it is
  // closed), closing() when a newer page asks this one to let go.
  // tab: this tab's name in leases; former: the name of the page this tab
  // showed before, whose leases are this one's to take over.
  function open(name, tab, former, events) {
    return new Promise(function (done, failed) {
      var opening = indexedDB.open(name, VERSION);
      opening.onupgradeneeded = function (event) {
        upgrade(opening.result, opening.transaction, event.oldVersion);
      };
      opening.onblocked = function () {
        events.blocked();
      };
      opening.onerror = function () {
        failed(opening.error);
      };
      opening.onsuccess = function () {
        var db = opening.result;
        db.onversionchange = function () {
          db.close();
          events.closing();
        };
        done(new Texts(db, tab, former));
      };
    });
  }

  function Texts(db, tab, former) {
    this.db = db;
    this.tab = tab;
    this.former = former;
    // The ids this tab owns, each with what lets it go.
    this.owned = {};
    this.renewing = 0;
    this.locks = !!(navigator.locks && navigator.locks.request);
  }

  Texts.prototype.lockName = function (id) {
    return 'erzfront-game-' + id;
  };

  // All records, the highest number first.
  Texts.prototype.list = function () {
    return request(this.db.transaction('texts').objectStore('texts').getAll()).then(function (all) {
      return all.sort(function (a, b) { return b.order - a.order; });
    });
  };

  // The text's lines joined, and the sequence number its next lines take.
  Texts.prototype.read = function (id) {
    var range = IDBKeyRange.bound([id], [id, []]);
    var store = this.db.transaction('chunks').objectStore('chunks');
    return Promise.all([request(store.getAll(range)), request(store.getAllKeys(range))])
      .then(function (found) {
        var keys = found[1];
        return { text: found[0].join(''), next: keys.length ? keys[keys.length - 1][1] + 1 : 0 };
      });
  };

  // The ids that other tabs own now.
  Texts.prototype.ownedElsewhere = function () {
    var self = this;
    if (this.locks) {
      return navigator.locks.query().then(function (state) {
        var ids = {};
        (state.held || []).forEach(function (lock) {
          var prefix = self.lockName('');
          if (lock.name.indexOf(prefix) === 0 && !self.owned[lock.name.slice(prefix.length)]) {
            ids[lock.name.slice(prefix.length)] = true;
          }
        });
        return ids;
      });
    }
    return this.list().then(function (all) {
      var ids = {}, now = Date.now();
      all.forEach(function (record) {
        if (self.leasedElsewhere(record, now)) {
          ids[record.id] = true;
        }
      });
      return ids;
    });
  };

  Texts.prototype.leasedElsewhere = function (record, now) {
    return !!record.lease && record.lease.tab !== this.tab && record.lease.tab !== this.former &&
        now - record.lease.time < STALE;
  };

  // Takes the text for this tab, for the tab's life; false when another
  // tab owns it. A text not yet stored can be owned too (a new one).
  Texts.prototype.own = function (id) {
    var self = this;
    if (this.owned[id]) {
      return Promise.resolve(true);
    }
    if (this.locks) {
      return new Promise(function (done) {
        navigator.locks.request(self.lockName(id), { mode: 'exclusive', ifAvailable: true },
                                function (lock) {
          if (!lock) {
            done(false);
            return undefined;
          }
          return new Promise(function (release) {
            self.owned[id] = release;
            done(true);
          });
        }).catch(function () { done(false); });
      });
    }
    var transaction = this.db.transaction('texts', 'readwrite');
    var store = transaction.objectStore('texts');
    var taken = false;
    then(store.get(id), function (record) {
      if (record && !self.leasedElsewhere(record, Date.now())) {
        record.lease = { tab: self.tab, time: Date.now() };
        store.put(record);
        taken = true;
      } else if (!record) {
        taken = true;
      }
    });
    return finished(transaction).then(function () {
      if (taken) {
        self.owned[id] = function () { self.lease(id, null); };
        self.renewLeases();
      }
      return taken;
    });
  };

  // Lets the text go: another tab may take it now.
  Texts.prototype.release = function (id) {
    var release = this.owned[id];
    delete this.owned[id];
    if (release) {
      release();
    }
  };

  // Sets or clears this tab's lease in the text's record.
  Texts.prototype.lease = function (id, time) {
    var self = this;
    try {
      var store = this.db.transaction('texts', 'readwrite').objectStore('texts');
      then(store.get(id), function (record) {
        if (!record) {
          return;
        }
        var mine = !!record.lease && record.lease.tab === self.tab;
        if (time === null ? mine : mine || !self.leasedElsewhere(record, Date.now())) {
          record.lease = time === null ? null : { tab: self.tab, time: time };
          store.put(record);
        }
      });
    } catch (error) {
      // The database is closed: the lease runs out by itself.
    }
  };

  Texts.prototype.renewLeases = function () {
    var self = this;
    if (this.renewing) {
      return;
    }
    this.renewing = setInterval(function () {
      Object.keys(self.owned).forEach(function (id) {
        self.lease(id, Date.now());
      });
    }, RENEW);
    // A page left lets its texts go at once; one that dies leaves them to
    // run out.
    window.addEventListener('pagehide', function () {
      Object.keys(self.owned).forEach(function (id) {
        self.lease(id, null);
      });
    });
  };

  // Gives the text the highest number: it is the newest now.
  Texts.prototype.raise = function (id) {
    var transaction = this.db.transaction('texts', 'readwrite');
    var store = transaction.objectStore('texts');
    then(store.getAll(), function (all) {
      var highest = 0, record = null;
      all.forEach(function (each) {
        highest = Math.max(highest, each.order);
        if (each.id === id) {
          record = each;
        }
      });
      if (record && record.order < highest) {
        record.order = highest + 1;
        store.put(record);
      }
    });
    return finished(transaction);
  };

  // Stores a new text under the id (owned by this tab already) with its
  // first lines, numbered above every other; then, past `keep` texts, the
  // lowest numbered that no tab owns go. The transaction is made at once,
  // so lines appended after it are stored after these.
  Texts.prototype.create = function (id, text, keep) {
    var self = this;
    var transaction = this.db.transaction(['texts', 'chunks'], 'readwrite');
    var texts = transaction.objectStore('texts');
    then(texts.getAll(), function (all) {
      var highest = 0;
      all.forEach(function (each) { highest = Math.max(highest, each.order); });
      texts.add({ id: id, order: highest + 1, began: beganOf(text),
                  lease: self.locks ? null : { tab: self.tab, time: Date.now() } });
    });
    transaction.objectStore('chunks').add(text, [id, 0]);
    return finished(transaction).then(function () {
      return self.prune(keep);
    });
  };

  // Appends whole lines to a text as its record number `sequence`; the
  // transaction is made at once, so appends are stored in their order.
  Texts.prototype.append = function (id, sequence, text) {
    var transaction = this.db.transaction('chunks', 'readwrite');
    transaction.objectStore('chunks').add(text, [id, sequence]);
    if (transaction.commit) {
      transaction.commit();
    }
    return finished(transaction);
  };

  // Removes the lowest numbered texts beyond `keep` that no tab owns.
  Texts.prototype.prune = function (keep) {
    var self = this;
    return Promise.all([this.list(), this.ownedElsewhere()]).then(function (found) {
      var all = found[0], elsewhere = found[1];
      var spare = all.slice(keep).filter(function (record) {
        return !elsewhere[record.id] && !self.owned[record.id];
      });
      if (!spare.length) {
        return undefined;
      }
      var transaction = self.db.transaction(['texts', 'chunks'], 'readwrite');
      spare.forEach(function (record) {
        transaction.objectStore('texts').delete(record.id);
        transaction.objectStore('chunks').delete(IDBKeyRange.bound([record.id], [record.id, []]));
      });
      return finished(transaction);
    });
  };

  return { open: open, newId: newId, beganOf: beganOf };
})();
