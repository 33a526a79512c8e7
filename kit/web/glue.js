// The page's side of the web backend that needs the module's own file
// system (this file runs inside pcxpaint.js, after store.js): the program's
// folders, and each file of Pics and of the recovery copy kept in the
// browser's storage one by one as the program writes it. So two tabs never
// remove or replace each other's pictures (each writes only the file it
// saved, and tells the others, which read it), a save counts only once it is
// stored (Module.pcxKeep, awaited by kit/web.cpp), and the unsaved picture of
// a tab that crashed or was closed unasked is offered at the next visit.
(function () {
  const Home = '/home/pcxpaint';
  const Pics = Home + '/Pics';
  // This page's own name for its recovery copy; a lock of that name is held
  // while the page lives, so a copy whose lock is free belongs to no one.
  const Tab = self.crypto && crypto.randomUUID ? crypto.randomUUID()
                                                 : Date.now() + '-' + Math.random().toString(36).slice(2);
  const LockPrefix = 'pcxpaint-tab-';
  // Set when a tab with a copy was left on purpose (its leave question
  // answered): the next visit drops that copy instead of offering it.
  const LeftPrefix = 'pcxpaint-left-';
  const channel = self.BroadcastChannel ? new BroadcastChannel('pcxpaint-pictures') : null;

  const absolute = (path) => (path.charAt(0) === '/' ? path : FS.cwd() + '/' + path);
  const temporary = (path) => /\.tmp\d+-\d+$/.test(path);  // a write in progress (kit/safewrite.cpp)
  const directlyIn = (folder, path) => path.indexOf(folder + '/') === 0 &&
                                       path.indexOf('/', folder.length + 1) < 0 && !temporary(path);
  const isPicture = (path) => directlyIn(Pics, path);
  const isCopy = (path) => directlyIn(Home, path) && /^Recover/.test(path.slice(Home.length + 1));
  const baseName = (path) => path.slice(path.lastIndexOf('/') + 1);

  const pending = new Map();  // path -> the promise of its newest write
  const copyNames = new Set();  // this tab's recovery files in the storage
  let placing = false;  // the page itself writes a file it read from the storage

  Module.pcxStores = 0;  // pictures stored so far, for the page and its tests
  Module.pcxStoring = () => pending.size > 0;
  Module.pcxTab = Tab;

  function track(path, promise) {
    pending.set(path, promise);
    const done = () => { if (pending.get(path) === promise) pending.delete(path); };
    promise.then(done, done);
    return promise;
  }

  function complain(path, e) {
    Module.pcxTell(1, 'Pics\\' + baseName(path) + ' was not kept in this browser: ' + e.message);
  }

  function keepPicture(path) {
    const stat = FS.stat(path);
    const stored = PcxStore.putPicture(path, FS.readFile(path), stat.mtime.getTime(), stat.mode)
      .then(() => {
        Module.pcxStores++;
        if (channel) channel.postMessage({ path });
      });
    stored.catch((e) => complain(path, e));
    return track(path, stored);
  }

  function removePicture(path) {
    const removed = PcxStore.removePicture(path).then(() => channel && channel.postMessage({ path }));
    removed.catch((e) => complain(path, e));
    track(path, removed);
  }

  // Each keep or removal of a copy's file, so a removal that ends late
  // forgets the name only when no newer keep came after it.
  const copyTurns = new Map();
  const nextTurn = (name) => {
    const turn = (copyTurns.get(name) || 0) + 1;
    copyTurns.set(name, turn);
    return turn;
  };

  function keepCopy(path) {
    const name = baseName(path);
    copyNames.add(name);
    nextTurn(name);
    track(path, PcxStore.putCopy(Tab, name, FS.readFile(path)).catch(() => {}));
  }

  // The name stays this tab's until the storage has let the file go: a tab
  // closed before that still marks its copy as left on purpose.
  function removeCopy(path) {
    const name = baseName(path);
    const turn = nextTurn(name);
    const gone = () => {
      if (copyTurns.get(name) === turn) copyNames.delete(name);
    };
    track(path, PcxStore.removeCopy(Tab, name).then(gone, () => {}));
  }

  // A save waits for this: '' once the file is in the storage, else why not.
  Module.pcxKeep = (path) => {
    path = absolute(path);
    const write = pending.get(path) || (isPicture(path) ? keepPicture(path) : Promise.resolve());
    return write.then(() => '', (e) => e.message);
  };

  // Writes a file read from the storage, unseen by the hooks below.
  function place(path, contents, time) {
    placing = true;
    try {
      if (contents) {
        FS.writeFile(path, contents);
        if (time) FS.utime(path, time, time);
      } else if (FS.analyzePath(path).exists) {
        FS.unlink(path);
      }
    } finally {
      placing = false;
    }
  }

  // Another tab stored or removed a picture: this one sees it as it is now.
  if (channel) {
    channel.onmessage = (e) => {
      const path = e.data && e.data.path;
      if (!isPicture(path)) return;
      PcxStore.picture(path).then((v) => place(path, v && v.contents, v && v.timestamp.getTime()),
                                  () => {});
    };
  }

  function hook() {
    const rename = FS.rename, unlink = FS.unlink, close = FS.close;
    const changed = (path) => {
      if (placing) return;
      if (isPicture(path)) keepPicture(path);
      else if (isCopy(path)) keepCopy(path);
    };
    FS.rename = (from, to) => {
      rename(from, to);
      changed(absolute(to));
    };
    FS.unlink = (path) => {
      unlink(path);
      path = absolute(path);
      if (placing) return;
      if (isPicture(path)) removePicture(path);
      else if (isCopy(path)) removeCopy(path);
    };
    FS.close = (stream) => {
      const wrote = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      close(stream);
      if (wrote && stream.path) changed(stream.path);
    };
  }

  // The storage is read while the program's files still load.
  const reading = { pictures: PcxStore.pictures(), copies: PcxStore.copies(), live: liveTabs() };
  for (const p of Object.values(reading)) p.catch(() => {});  // each is looked at below
  if (navigator.locks) navigator.locks.request(LockPrefix + Tab, () => new Promise(() => {}));

  async function loadPictures() {
    try {
      for (const p of await reading.pictures)
        if (isPicture(p.path)) place(p.path, p.contents, p.time);
    } catch (e) {
      Module.pcxTell(1, 'Pictures kept in this browser could not be read: ' + e.message);
    }
  }

  // The tabs alive now, by the locks they hold.
  async function liveTabs() {
    if (!navigator.locks) return new Set();
    const timeout = new Promise((resolve) => setTimeout(() => resolve({ held: [] }), PcxStore.Patience));
    const q = await Promise.race([navigator.locks.query(), timeout]);
    return new Set([...q.held, ...(q.pending || [])].map((l) => l.name)
                   .filter((n) => n.indexOf(LockPrefix) === 0).map((n) => n.slice(LockPrefix.length)));
  }

  // The newest copy of a tab no longer alive becomes this tab's, in the
  // working folder, where the program finds it and asks about it; copies of
  // tabs that were left on purpose go.
  async function takeOrphanCopy() {
    try {
      const [copies, live] = await Promise.all([reading.copies, reading.live]);
      const orphans = new Map();
      for (const c of copies) {
        if (live.has(c.tab)) continue;
        if (!orphans.has(c.tab)) orphans.set(c.tab, []);
        orphans.get(c.tab).push(c);
      }
      let newest = null;
      // (No destructuring in for-of: emscripten's minifier drops it.)
      for (const tab of orphans.keys()) {
        const files = orphans.get(tab);
        if (localStorage.getItem(LeftPrefix + tab)) {
          PcxStore.moveCopies(tab, null, files).then(() => localStorage.removeItem(LeftPrefix + tab), () => {});
          continue;
        }
        const time = Math.max(...files.map((f) => f.time));
        if (!newest || time > newest.time) newest = { tab, files, time };
      }
      forgetStaleMarks(new Set(copies.map((c) => c.tab)));
      if (!newest) return;
      await PcxStore.moveCopies(newest.tab, Tab, newest.files);
      for (const f of newest.files) {
        place(Home + '/' + f.name, f.contents, f.time);
        copyNames.add(f.name);
      }
    } catch (e) {
      Module.pcxTell(1, 'The recovery copy kept in this browser could not be read: ' + e.message);
    }
  }

  function forgetStaleMarks(tabsWithCopies) {
    for (let i = localStorage.length - 1; i >= 0; --i) {
      const key = localStorage.key(i);
      if (key.indexOf(LeftPrefix) === 0 && !tabsWithCopies.has(key.slice(LeftPrefix.length)))
        localStorage.removeItem(key);
    }
  }

  // The page goes after its leave question was answered (or with nothing
  // to ask): its copy is no one's to recover.
  addEventListener('pagehide', () => {
    if (copyNames.size === 0) return;
    try { localStorage.setItem(LeftPrefix + Tab, '1'); } catch (e) { /* no storage: offered again */ }
    for (const name of copyNames) PcxStore.removeCopy(Tab, name).catch(() => {});
  });
  addEventListener('pageshow', (e) => { if (e.persisted) localStorage.removeItem(LeftPrefix + Tab); });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    // The program's pictures and texts are read-only data in /data; the
    // working files live in memory in the current folder.
    ENV.PCXPAINT_DATA = '/data';
    if (Module.pcxRecording) {  // beside the working folder, in memory (kit/record.h)
      FS.mkdirTree('/recording');
      ENV.PCXPAINT_RECORD = '/recording/pcxpaint.rec';
    }
    FS.mkdirTree(Pics);
    FS.chdir(Home);
    hook();
    addRunDependency('pictures');
    Promise.all([loadPictures(), takeOrphanCopy()]).then(() => removeRunDependency('pictures'));
  });
})();
