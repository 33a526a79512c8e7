// The page's side of the web backend that needs the module's own file
// system (this file runs inside pcxpaint.js): the program's folders, Pics
// kept in the browser's storage, and Pics written back after every change.
(function () {
  const Home = '/home/pcxpaint';
  const Pics = Home + '/Pics';
  const absolute = (path) => (path.charAt(0) === '/' ? path : FS.cwd() + '/' + path);
  const inPics = (path) => typeof path === 'string' && path.indexOf(Pics + '/') === 0;
  let storing = false;
  let again = false;

  Module.pcxStores = 0;  // written back so far, for the page and its tests
  Module.pcxStoring = () => storing;

  // One write-back at a time; a change during one starts another after it.
  function store() {
    if (storing) {
      again = true;
      return;
    }
    storing = true;
    setTimeout(() => FS.syncfs(false, (err) => {
      storing = false;
      if (err) Module.pcxTell(1, 'Pictures could not be kept in this browser: ' + err);
      else Module.pcxStores++;
      if (again) {
        again = false;
        store();
      }
    }), 0);
  }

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
    FS.mount(IDBFS, {}, Pics);
    FS.chdir(Home);
    addRunDependency('pics');
    FS.syncfs(true, (err) => {
      if (err) Module.pcxTell(1, 'Pictures kept in this browser could not be read: ' + err);
      removeRunDependency('pics');
    });
    // Every change of Pics passes one of these (a save writes a temporary
    // file and renames it over the picture): each is followed by a
    // write-back once the program yields.
    const rename = FS.rename, unlink = FS.unlink, close = FS.close;
    FS.rename = (from, to) => {
      rename(from, to);
      if (inPics(absolute(to))) store();
    };
    FS.unlink = (path) => {
      unlink(path);
      if (inPics(absolute(path))) store();
    };
    FS.close = (stream) => {
      const wrote = (stream.flags & 3) !== 0;  // O_WRONLY or O_RDWR
      close(stream);
      if (wrote && inPics(stream.path)) store();
    };
  });
})();
