// The page's input for the program: the pointer of every kind (mouse, pen,
// touch) as the kit's two buttons, and the keys the program uses; every
// other key is the browser's. After the page's own buttons the keyboard
// belongs to the program again.
'use strict';
(function () {
  const { canvas, Kind, push } = window.Pcx;
  // A finger held still this long is the right button; one that moves or
  // lifts sooner is the left one.
  const HoldMs = 500, StillPx = 8;

  // A DOM event's place as a screen pixel; the newest one is kept.
  let last = [400, 300];
  function pixel(e) {
    const r = canvas.getBoundingClientRect();
    last = [Math.floor((e.clientX - r.left) * 800 / r.width),
            Math.floor((e.clientY - r.top) * 600 / r.height)];
    return last;
  }

  let held = 0;  // the buttons pressed over the canvas and not yet released
  // Every change is queued, so a press and its release that come together
  // are both seen.
  function buttons(bits, at) {
    for (const bit of [1, 2]) {
      if ((held & bit) === (bits & bit)) continue;
      window.Pcx.pointerInput();
      push(Kind.Button, [bit, bits & bit ? 1 : 0, ...at]);
    }
    held = bits;
  }
  function move(e) {
    window.Pcx.pointerInput();
    push(Kind.Move, pixel(e));
  }

  // A finger: its press waits until it moves, lifts or has been held still.
  let touch = null;  // { id, x, y, at, bit, timer }
  function touchDown(e) {
    if (!e.isPrimary || touch) return;
    touch = { id: e.pointerId, x: e.clientX, y: e.clientY, at: pixel(e), bit: 0 };
    touch.timer = setTimeout(() => press(2), HoldMs);
  }
  function press(bit) {
    if (!touch || touch.bit) return;
    clearTimeout(touch.timer);
    touch.bit = bit;
    buttons(held | bit, touch.at);
  }
  function touchMove(e) {
    if (!touch || e.pointerId !== touch.id) return;
    if (!touch.bit && Math.hypot(e.clientX - touch.x, e.clientY - touch.y) < StillPx) return;
    press(1);
    move(e);
  }
  function touchUp(e) {
    if (!touch || e.pointerId !== touch.id) return;
    press(1);
    buttons(held & ~touch.bit, e.type === 'pointercancel' ? last : pixel(e));
    touch = null;
  }

  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    canvas.focus();
    canvas.setPointerCapture(e.pointerId);
    if (e.pointerType === 'touch') touchDown(e);
    else buttons(e.buttons & 3, pixel(e));  // a pen's tip is the left button, its barrel the right
  });
  // Captured: moves and releases outside the canvas still reach it, so a
  // drag that leaves it still ends.
  canvas.addEventListener('pointermove', (e) => {
    if (e.pointerType === 'touch') return touchMove(e);
    move(e);
    // A second button, chorded, while one is held (not one let go at a blur).
    if (held !== 0 && (e.buttons & 3) !== held) buttons(e.buttons & 3, last);
  });
  for (const type of ['pointerup', 'pointercancel']) {
    canvas.addEventListener(type, (e) => {
      if (e.pointerType === 'touch') return touchUp(e);
      buttons(type === 'pointercancel' ? 0 : e.buttons & 3, type === 'pointercancel' ? last : pixel(e));
    });
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  // A page that loses the focus hears no release: the held buttons are let go.
  window.addEventListener('blur', () => {
    if (touch) clearTimeout(touch.timer);
    touch = null;
    buttons(0, last);
  });

  // The program's keys: its shortcuts (Ctrl+Z, Y, X, C, V, S, A, O; F1,
  // F2, F3, F9, F10; Alt+X), the menus' Alt letters (Txt/Menu*.txt), Esc,
  // Enter and Ctrl+Enter, and typing (printable keys, Backspace). Ctrl+R
  // and Ctrl+J are the browser's (reload, downloads): the program has no
  // use for Ctrl+R, and Ctrl+Enter and Alt+X still end it as Ctrl+J did.
  const CtrlLetters = 'zyxcvsao', AltLetters = 'xfeth';
  const FunctionKeys = ['F1', 'F2', 'F3', 'F9', 'F10'];
  function letter(e) {
    if (/^[a-z]$/i.test(e.key)) return e.key.toLowerCase();
    const m = /^Key([A-Z])$/.exec(e.code);  // the key's place, whatever the layout
    return m ? m[1].toLowerCase() : '';
  }
  function programKey(e) {
    if (e.metaKey) return false;
    const altgr = e.getModifierState && e.getModifierState('AltGraph');
    const ctrl = e.ctrlKey && !altgr, alt = e.altKey && !altgr;
    if (e.key === 'Enter' || e.key === 'Escape') return !alt;
    if (FunctionKeys.includes(e.key)) return !ctrl && !alt;
    if (ctrl && alt) return false;
    if (ctrl) return CtrlLetters.includes(letter(e) || '-');
    if (alt) return AltLetters.includes(letter(e) || '-');
    return e.key === 'Backspace' || e.key.length === 1;
  }
  window.Pcx.programKey = programKey;

  document.addEventListener('keydown', (e) => {
    if (e.target instanceof HTMLInputElement) return;
    // A page button reached with Tab is pressed with Enter or Space.
    if (e.target instanceof HTMLButtonElement && (e.key === 'Enter' || e.key === ' ')) return;
    if (!programKey(e)) return;
    e.preventDefault();
    const modifiers = (e.ctrlKey ? 1 : 0) | (e.altKey ? 2 : 0) |
                      (e.getModifierState('AltGraph') ? 4 : 0);
    push(Kind.Key, [modifiers], e.key, e.code);
  });

  // The page's buttons never keep the keyboard: a click leaves the focus on
  // the canvas, and whatever a button opened gives it back.
  window.Pcx.giveBackKeys = () => canvas.focus();
  for (const button of document.querySelectorAll('.bar button')) {
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', () => canvas.focus());
  }
  window.addEventListener('focus', () => {
    if (document.activeElement !== canvas && !(document.activeElement instanceof HTMLInputElement))
      canvas.focus();
  });
  canvas.focus();
})();
