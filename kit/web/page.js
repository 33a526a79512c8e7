// The page around the program: the screen's canvas and its size, the queue
// of page events that kit/web.cpp takes at every poll, the page's message
// line, and the leave question while the picture has unsaved changes. The
// page's other parts each live in a file of their own and use window.Pcx:
// input.js (pointer, touch, pen and keys), files.js (Import, Download,
// drops), offline.js (the service worker).
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  let context = canvas.getContext('2d', { alpha: false });
  let image = context.createImageData(800, 600);
  const message = document.getElementById('message');
  // The kinds of kit/web.cpp's PageEvent.
  const Kind = { Move: 0, Button: 1, Key: 2, Import: 3, Download: 4, Drop: 5, Resize: 6,
                 Recording: 7 };
  let unsaved = false;
  let inputAt = -1;  // when the newest pointer event came, until a frame shows it

  const queue = [];
  // Each event ends the program's wait, once this handler has returned.
  function push(kind, ints, text, code, bytes) {
    queue.push({ kind, ints, text, code, bytes });
    if (Module.pcxWake) queueMicrotask(() => Module.pcxWake && Module.pcxWake());
  }

  function say(text) { message.textContent = text; }
  function keep(list, value) {
    if (list.push(value) > 500) list.shift();
  }

  // The screen's size, chosen in CSS pixels so that display scaling never
  // makes it smaller: the largest whole factor that fits, sharp; in a page
  // smaller than 800 x 600 CSS pixels, shrunk to fit, the program giving
  // each device pixel the average of the screen pixels it covers.
  let shown = { width: 800, height: 600 };
  function fit() {
    const stage = canvas.parentElement;
    const w = stage.clientWidth, h = stage.clientHeight;
    const factor = Math.floor(Math.min(w / 800, h / 600));
    let css, device;
    if (factor >= 1) {
      css = [800 * factor, 600 * factor];
      device = [800, 600];
    } else {
      const s = Math.max(Math.min(w / 800, h / 600), 0.05);
      css = [Math.floor(800 * s), Math.floor(600 * s)];
      const dpr = window.devicePixelRatio || 1;
      device = [Math.min(800, Math.round(css[0] * dpr)), Math.min(600, Math.round(css[1] * dpr))];
    }
    canvas.style.width = css[0] + 'px';
    canvas.style.height = css[1] + 'px';
    canvas.classList.toggle('shrunk', device[0] < 800);
    if (device[0] !== shown.width || device[1] !== shown.height) {
      shown = { width: device[0], height: device[1] };
      push(Kind.Resize, [device[0], device[1]]);
    }
  }

  window.addEventListener('beforeunload', (e) => {
    if (!unsaved && !(Module.pcxStoring && Module.pcxStoring())) return;
    e.preventDefault();
    e.returnValue = '';
  });
  window.addEventListener('resize', fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(canvas.parentElement);

  // What the page's other parts share.
  window.Pcx = {
    canvas, Kind, push, say,
    pointerInput() { inputAt = performance.now(); },
  };

  window.Module = {
    pcxEvents: queue,
    // Opened with #record (files.js: Record), the program records its run.
    pcxRecording: location.hash === '#record',
    pcxFrames: 0,
    pcxFirstFrameAt: -1,  // ms since the page's start
    pcxLastFrameAt: -1,
    // The newest timings, for make bench: ms from a pointer event to the
    // frame that follows it, and ms of a frame's conversion and drawing.
    pcxLatencies: [],
    pcxPresentMs: [],
    // The rows of the rectangle x, y, w, h of the shown RGBA pixels, width
    // by height (the screen, or its shrunk picture).
    pcxPresent(pixels, width, height, x, y, w, h, started) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        context = canvas.getContext('2d', { alpha: false });
        image = context.createImageData(width, height);
      }
      for (let row = y; row < y + h; ++row) {
        const from = (row * width + x) * 4;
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
    // kind 0 done, 1 refused, 2 an imported file would replace one
    // (files.js asks then).
    pcxTell(kind, text) {
      if (kind === 2 && window.Pcx.askReplace && window.Pcx.askReplace(text)) return;
      say(kind === 2 ? text + ': not imported' : text);
    },
    // A page that cannot start (opened as a file, a browser without
    // WebAssembly) says so instead of "Starting..." for ever.
    onAbort(what) { say('pcxpaint could not start: ' + what); },
    onExit() {
      unsaved = false;
      document.getElementById('ended').hidden = false;
      for (const b of document.querySelectorAll('.bar button')) b.disabled = true;
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
  fit();
})();
