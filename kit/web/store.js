// The browser's storage (IndexedDB) for the page: the pictures of Pics, one
// record a file, and the recovery copies, one set a tab. Every request ends,
// whatever the browser does, within Patience ms: a store that is full, that
// throws or that never answers gives a failure with its reason, never a
// wait without end. (Runs inside pcxpaint.js, before glue.js.)
var PcxStore = (function () {
  const Patience = 1500;
  // The pictures keep the database and the records an earlier page wrote
  // (emscripten's IDBFS layout: the path, its time, mode and contents), so
  // pictures saved before are still there.
  const Pictures = { name: '/home/pcxpaint/Pics', version: 21, store: 'FILE_DATA',
                     upgrade(db) {
                       if (!db.objectStoreNames.contains('FILE_DATA'))
                         db.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
                     } };
  const Recovery = { name: 'pcxpaint-recovery', version: 1, store: 'copies',
                     upgrade(db) {
                       if (!db.objectStoreNames.contains('copies')) db.createObjectStore('copies');
                     } };
  const opened = new Map();

  // Resolves or rejects within Patience ms; on time running out, abandon()
  // undoes what can be undone (a transaction is aborted).
  function bounded(what, start, abandon) {
    return new Promise((resolve, reject) => {
      let over = false;
      const timer = setTimeout(() => {
        over = true;
        try { if (abandon) abandon(); } catch (e) { /* already ended */ }
        reject(new Error('the browser\'s storage did not answer'));
      }, Patience);
      const end = (f) => (v) => {
        if (over) return;
        over = true;
        clearTimeout(timer);
        f(v);
      };
      try {
        start(end(resolve), end(reject));
      } catch (e) {
        end(reject)(e);
      }
    }).catch((e) => { throw new Error(reason(e, what)); });
  }

  // A failure in a few words: "the browser's storage is full".
  function reason(e, what) {
    const name = e && e.name;
    if (name === 'QuotaExceededError') return 'the browser\'s storage is full';
    if (e instanceof Error && /^the browser/.test(e.message)) return e.message;
    return 'the browser\'s storage ' + what + ' (' + (e && e.message ? e.message : String(e)) + ')';
  }

  function database(kind) {
    if (!opened.has(kind.name)) {
      let request = null;
      const p = bounded('could not be opened', (resolve, reject) => {
        request = indexedDB.open(kind.name, kind.version);
        request.onupgradeneeded = () => kind.upgrade(request.result);
        request.onsuccess = () => {
          const db = request.result;
          db.onversionchange = () => db.close();
          resolve(db);
        };
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('the browser\'s storage is held by an older page'));
      });
      p.catch(() => opened.delete(kind.name));  // tried again next time
      opened.set(kind.name, p);
    }
    return opened.get(kind.name);
  }

  // One transaction on kind's store: act(store) makes its requests; the
  // promise gives the result of the last one once the transaction is done.
  async function transaction(kind, mode, what, act) {
    const db = await database(kind);
    let tx = null;
    return bounded(what, (resolve, reject) => {
      tx = db.transaction([kind.store], mode);
      let result;
      const request = act(tx.objectStore(kind.store));
      if (request) request.onsuccess = () => { result = request.result; };
      tx.oncomplete = () => resolve(result);
      tx.onabort = () => reject(tx.error || new Error('the write was abandoned'));
      tx.onerror = () => reject(tx.error);
    }, () => tx && tx.abort());
  }

  return {
    Patience,
    // The pictures: [{ path, time (ms), contents }].
    async pictures() {
      const pairs = await collect(Pictures, 'could not be read');
      return pairs.filter(([, v]) => v && v.contents instanceof Uint8Array)
                  .map(([path, v]) => ({ path, time: v.timestamp.getTime(), contents: v.contents }));
    },
    picture(path) {
      return transaction(Pictures, 'readonly', 'could not be read', (s) => s.get(path));
    },
    putPicture(path, contents, time, mode) {
      const entry = { timestamp: new Date(time), mode, contents };
      return transaction(Pictures, 'readwrite', 'did not keep it', (s) => s.put(entry, path));
    },
    removePicture(path) {
      return transaction(Pictures, 'readwrite', 'did not remove it', (s) => s.delete(path));
    },
    // The recovery copies: [{ tab, name, time, contents }].
    async copies() {
      const pairs = await collect(Recovery, 'could not be read');
      return pairs.map(([[tab, name], v]) => ({ tab, name, time: v.time, contents: v.contents }));
    },
    putCopy(tab, name, contents) {
      const entry = { time: Date.now(), contents };
      return transaction(Recovery, 'readwrite', 'did not keep it', (s) => s.put(entry, [tab, name]));
    },
    // Moves the files of tab from's copy to tab to in one step (to null:
    // removes them).
    moveCopies(from, to, files) {
      return transaction(Recovery, 'readwrite', 'did not keep it', (s) => {
        for (const f of files) {
          if (to) s.put({ time: f.time, contents: f.contents }, [to, f.name]);
          s.delete([from, f.name]);
        }
      });
    },
    removeCopy(tab, name) {
      return transaction(Recovery, 'readwrite', 'did not remove it', (s) => s.delete([tab, name]));
    },
  };

  // Every [key, value] of kind's store.
  function collect(kind, what) {
    const pairs = [];
    return transaction(kind, 'readonly', what, (store) => {
      const cursor = store.openCursor();
      cursor.onsuccess = () => {
        const c = cursor.result;
        if (!c) return;
        pairs.push([c.key, c.value]);
        c.continue();
      };
    }).then(() => pairs);
  }
})();
