// The page around the program: the canvas scaled by a whole factor, DOM
// events queued for the kit's web backend (kit/web.cpp takes them at every
// poll), the Import and Download buttons, and the leave question while the
// picture has unsaved changes.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const image = context.createImageData(800, 600);
  const message = document.getElementById('message');
  const fileInput = document.getElementById('import-file');
  // The kinds of kit/web.cpp's PageEvent.
  const Move = 0, Button = 1, Key = 2, Import = 3, Download = 4;
  let unsaved = false;
  let lastImport = null;
  let inputAt = -1;  // when the newest pointer event came, until a frame shows it

  const queue = [];
  // Each event ends the program's wait, once this handler has returned.
  const push = (kind, ints, text, code, bytes) => {
    queue.push({ kind, ints, text, code, bytes });
    if (Module.pcxWake) queueMicrotask(() => Module.pcxWake && Module.pcxWake());
  };

  function say(text) { message.textContent = text; }
  function keep(list, value) {
    if (list.push(value) > 500) list.shift();
  }

  // The largest whole factor of device pixels that fits the stage.
  function fit() {
    const stage = canvas.parentElement;
    const dpr = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(Math.min(stage.clientWidth * dpr / 800,
                                                   stage.clientHeight * dpr / 600)));
    canvas.style.width = (800 * factor / dpr) + 'px';
    canvas.style.height = (600 * factor / dpr) + 'px';
  }

  // A DOM event's place as a screen pixel; the newest one is kept.
  let last = [400, 300];
  function pixel(e) {
    const r = canvas.getBoundingClientRect();
    last = [Math.floor((e.clientX - r.left) * 800 / r.width),
            Math.floor((e.clientY - r.top) * 600 / r.height)];
    return last;
  }

  const buttonBit = (e) => (e.button === 0 ? 1 : e.button === 2 ? 2 : 0);
  let held = 0;  // the buttons pressed over the canvas and not yet released

  canvas.addEventListener('mousedown', (e) => {
    const bit = buttonBit(e);
    if (bit === 0) return;
    e.preventDefault();
    canvas.focus();
    held |= bit;
    inputAt = performance.now();
    push(Button, [bit, 1, ...pixel(e)]);
  });
  // Releases and moves are followed outside the canvas too, so a drag that
  // leaves it still ends.
  window.addEventListener('mouseup', (e) => {
    const bit = buttonBit(e);
    if ((held & bit) === 0) return;
    held &= ~bit;
    inputAt = performance.now();
    push(Button, [bit, 0, ...pixel(e)]);
  });
  window.addEventListener('mousemove', (e) => {
    if (e.target !== canvas && held === 0) return;
    inputAt = performance.now();
    push(Move, pixel(e));
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // A page that loses the focus hears no release: the held buttons are let go.
  window.addEventListener('blur', () => {
    for (const bit of [1, 2]) if (held & bit) push(Button, [bit, 0, ...last]);
    held = 0;
  });

  document.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLButtonElement || e.target instanceof HTMLInputElement) return;
    if (e.key === 'F11' || e.key === 'F12') return;  // the browser's own
    e.preventDefault();
    const modifiers = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) |
                      (e.getModifierState('AltGraph') ? 4 : 0);
    push(Key, [modifiers], e.key, e.code);
  });

  // Imports are bounded, so a huge file neither fills the browser's storage
  // nor stays in the page's memory; the File is kept, not its bytes, for
  // the question whether to replace a picture of the same name.
  const ImportLimit = 16 << 20;
  async function importFile(file, replace) {
    if (file.size > ImportLimit) {
      say(`Could not import ${file.name}: larger than ${ImportLimit >> 20} MB`);
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    lastImport = replace ? null : file;
    push(Import, [bytes.length, replace ? 1 : 0], file.name, '', bytes);
  }
  document.getElementById('import').addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    const file = fileInput.files[0];
    fileInput.value = '';
    if (file) importFile(file, false);
  });
  document.getElementById('download').addEventListener('click', () => push(Download, []));

  window.addEventListener('beforeunload', (e) => {
    if (!unsaved && !(Module.pcxStoring && Module.pcxStoring())) return;
    e.preventDefault();
    e.returnValue = '';
  });
  window.addEventListener('resize', fit);
  fit();

  window.Module = {
    pcxEvents: queue,
    pcxFrames: 0,
    pcxFirstFrameAt: -1,  // ms since the page's start
    pcxLastFrameAt: -1,
    // The newest timings, for make bench: ms from a pointer event to the
    // frame that follows it, and ms of a frame's conversion and drawing.
    pcxLatencies: [],
    pcxPresentMs: [],
    // The rows of the rectangle x, y, w, h of the screen's RGBA pixels.
    pcxPresent(pixels, x, y, w, h, started) {
      for (let row = y; row < y + h; ++row) {
        const from = (row * 800 + x) * 4;
        image.data.set(pixels.subarray(from, from + w * 4), from);
      }
      context.putImageData(image, 0, 0, x, y, w, h);
      const now = performance.now();
      this.pcxLastFrameAt = now;
      if (this.pcxFrames++ === 0) {
        this.pcxFirstFrameAt = now;
        say('');
      }
      keep(this.pcxPresentMs, now - started);
      if (inputAt >= 0) {
        keep(this.pcxLatencies, now - inputAt);
        inputAt = -1;
      }
    },
    pcxUnsaved(isUnsaved) { unsaved = isUnsaved; },
    pcxWake: null,  // ends the program's wait for input (kit/web.cpp page_wait)
    // kind 0 done, 1 refused, 2 an imported file would replace one.
    pcxTell(kind, text) {
      if (kind === 2 && lastImport) {
        const again = lastImport;
        lastImport = null;
        if (window.confirm(text + '. Replace it?')) {
          importFile(again, true);
          return;
        }
        text += ': not imported';
      }
      say(text);
    },
    pcxOfferDownload(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 10000);
    },
    // A page that cannot start (opened as a file, a browser without
    // WebAssembly) says so instead of "Starting..." for ever.
    onAbort(what) { say('pcxpaint could not start: ' + what); },
    onExit() {
      unsaved = false;
      document.getElementById('ended').hidden = false;
      for (const id of ['import', 'download']) document.getElementById(id).disabled = true;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
