// The web page's scenarios in a real browser: `node run.mjs NAME` runs one
// (ctest runs each as a test of its own), `node run.mjs --list` names them.
// Environment: PCXPAINT_WEB_DIR (the built page), PCXPAINT_BIN and
// PCXPAINT_RUN_DIR (the native program, run headless for comparison).
// Exit 77 (skipped) with one line when the browser or its driver is not
// installed; in CI that fails instead.
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gunzipSync } from 'node:zlib';

import { bmp24, pcx24 } from './pcx.mjs';
import {
  AREA, CHROMIUM, COLOR_DRAW, DIALOG_OK, Failure, LINE, PENCIL, Session, check, firstDifference,
  headlessScreen, keepPictures, menuTitleAt, serve, swatchAt, tempDir, toolAt,
} from './session.mjs';

const SCENARIOS = {};
const scenario = (fn) => { SCENARIOS[fn.name] = fn; };
const same = (p, q) => p.every((v, i) => v === q[i]);

// The start screen is the headless program's start screen, pixel for pixel
// (but for the pointer, which only the page draws): frame, tool bar, palette.
// Alt+X then ends the program.
scenario(async function starts(s) {
  const page = await s.pixels();
  const headless = headlessScreen(['wait 50']);
  const problem = firstDifference(page, headless, [0, 0, 799, 599], [400, 300]);
  check(problem === null, `the start screen differs from the headless one at ${problem}`);
  // A smaller window shows the screen at the largest whole factor that fits.
  await s.page.setViewportSize({ width: 1000, height: 700 });
  await s.page.waitForFunction(() => document.getElementById('screen').getBoundingClientRect().width === 800,
                               null, { timeout: 5000 })
    .catch(() => { throw new Failure('the screen is not shown at scale 1 in a 1000 x 700 window'); });
  // Alt+X leaves through the program's own exit; the page says it ended.
  await s.page.keyboard.press('Alt+x');
  await s.page.waitForSelector('#ended', { state: 'visible', timeout: 10000 })
    .catch(() => { throw new Failure('Alt+X did not end the program'); });
  check(await s.page.isDisabled('#download'), 'Download is still offered after the end');
});

// A line drag draws the pixels the same drag draws in the headless backend.
scenario(async function line_drag(s) {
  const [tx, ty] = toolAt(LINE);
  const from = [200, 150], to = [520, 410], steps = 12;
  await s.click(tx, ty);
  const points = [from];
  for (let i = 1; i <= steps; ++i)
    points.push([from[0] + Math.round((to[0] - from[0]) * i / steps),
                 from[1] + Math.round((to[1] - from[1]) * i / steps)]);
  await s.drag(points);
  await s.move(10, 585);  // the pointer out of the drawing area
  await s.settle();
  const page = await s.pixels();
  const headless = headlessScreen([`click ${tx} ${ty}`, `drag ${from} ${to} ${steps}`.replace(/,/g, ' '),
                                   'move 10 585', 'wait 50']);
  check(!same(page.get(...from), [255, 255, 255]) && !same(page.get(...to), [255, 255, 255]),
        'the line is not drawn');
  const problem = firstDifference(page, headless, AREA);
  check(problem === null, `the drawing area differs from the headless one at ${problem}`);
});

// Every tool but the spray (random): the same gestures in the page and in
// the headless program leave the same drawing area; the text tool's box is
// typed into through the page's keys.
// Freehand strokes go straight along an axis, so however the page's moves
// are grouped into polls, the stroke's pixels are the same.
const TOOL = { SPIRAL: 0, SELECT: 1, ERASER: 2, FILL: 3, PICK: 4, PENCIL, LINE, CURVE: 7, RECT: 8,
               ELLIPSE: 9, BRUSH: 10, POLYGON: 11, TEXT: 12 };
const GESTURES = [
  ['tool', TOOL.RECT], ['drag', [100, 80], [300, 200], 10],
  ['swatch', 2, 1], ['tool', TOOL.FILL], ['click', [200, 140]],
  ['swatch', 0, 0], ['tool', TOOL.ELLIPSE], ['drag', [350, 80], [520, 190], 10],
  ['tool', TOOL.PENCIL], ['drag', [100, 250], [400, 250], 15],
  ['swatch', 5, 0], ['tool', TOOL.BRUSH], ['drag', [120, 300], [120, 420], 12],
  ['tool', TOOL.ERASER], ['drag', [150, 140], [280, 140], 8],
  ['tool', TOOL.PICK], ['click', [200, 100]],
  ['tool', TOOL.LINE], ['drag', [450, 250], [700, 330], 9],
  ['tool', TOOL.CURVE], ['drag', [450, 400], [700, 480], 10], ['drag', [520, 420], [500, 360], 6],
  ['drag', [650, 450], [690, 500], 6],
  ['tool', TOOL.POLYGON], ['drag', [200, 450], [260, 380], 6], ['click', [330, 470]],
  ['click', [330, 470], 'right'],
  ['tool', TOOL.SPIRAL], ['drag', [600, 150], [650, 190], 8],
  ['tool', TOOL.TEXT], ['click', [560, 240]], ['type', 'Web & DOS 1!'],
  ['tool', TOOL.SELECT], ['drag', [90, 230], [420, 260], 8], ['tool', TOOL.LINE],
];

function strokePoints(from, to, n) {
  return Array.from({ length: n + 1 }, (_, i) =>
    [from[0] + Math.trunc((to[0] - from[0]) * i / n), from[1] + Math.trunc((to[1] - from[1]) * i / n)]);
}

scenario(async function every_tool(s) {
  const lines = [];
  for (const [what, ...a] of GESTURES) {
    if (what === 'tool' || what === 'swatch') {
      const at = what === 'tool' ? toolAt(a[0]) : swatchAt(a[0], a[1]);
      await s.click(...at);
      lines.push(`click ${at[0]} ${at[1]}`);
    } else if (what === 'type') {
      await s.until(async () => ((await s.textBoxShown(0)) ? null : 'no text box'));
      await s.page.keyboard.type(a[0]);
      await s.page.keyboard.press('Enter');
      // Both go on once the box has closed.
      await s.until(async () => ((await s.textBoxShown(0)) ? 'the text box stays open' : null));
      await s.settle();
      lines.push(`text ${a[0]}`, 'key enter', 'wait 50');
    } else if (what === 'click') {
      await s.click(...a[0], a[1] || 'left');
      lines.push(`${a[1] === 'right' ? 'rclick' : 'click'} ${a[0][0]} ${a[0][1]}`);
    } else {
      await s.drag(strokePoints(...a));
      lines.push(`drag ${a[0][0]} ${a[0][1]} ${a[1][0]} ${a[1][1]} ${a[2]}`);
    }
  }
  await s.move(10, 585);
  await s.settle();
  const page = await s.pixels();
  const headless = headlessScreen([...lines, 'move 10 585', 'wait 50']);
  const problem = firstDifference(page, headless, AREA);
  if (problem !== null)
    throw new Failure(`the drawing area differs from the headless one at ${problem} ` +
                      `(both kept in ${keepPictures({ page, headless })})`);
});

// A drawing saved with Save As comes back with Open after the page is
// reloaded: Pics lives in the browser's storage. The saved page asks nothing
// when left; an unsaved one asks the browser's leave question.
scenario(async function save_reload_open(s) {
  await s.click(...toolAt(LINE));
  await s.drag([[150, 100], [300, 200], [450, 380]]);
  await s.move(10, 585);
  await s.settle();
  const drawn = await s.pixels(...AREA);
  await s.menu(0, 4);  // File, Save As
  await s.enterName('keep');
  // A save writes Pics more than once (a temporary file, then its rename):
  // the title tells when it is done, and the storage then catches up.
  await s.until(async () => {
    const title = await s.page.title();
    return title === 'keep.pcx - pcxpaint' ? null : `titled "${title}" once saved`;
  });
  await s.stored(1);
  const saved = await s.page.evaluate(() => Module.FS.stat('/home/pcxpaint/Pics/keep.pcx').size);
  check(saved > 128, 'Save As wrote no picture');

  await s.page.reload();  // a leave question here would stop the reload
  await s.start();
  check((await s.pixels(300, 200, 300, 200)).get(300, 200).every((v) => v === 255),
        'the reloaded page does not start with a white drawing area');
  await s.menu(0, 2);  // File, Open
  await s.enterName('keep');
  await s.settle();
  await s.move(10, 585);
  await s.settle();
  const opened = await s.pixels(...AREA);
  const problem = firstDifference(opened, drawn, AREA);
  check(problem === null, `the opened picture differs from the saved one at ${problem}`);

  await s.click(...toolAt(PENCIL));
  await s.drag([[200, 300], [260, 330]]);
  await s.settle();
  check(await s.page.title() === '*keep.pcx - pcxpaint', `titled "${await s.page.title()}" once changed`);
  const asked = new Promise((resolve) => s.page.once('dialog', (d) => {
    resolve(d.type());
    d.accept();
  }));
  await s.page.close({ runBeforeUnload: true });
  const kind = await Promise.race([asked, new Promise((r) => setTimeout(() => r('none'), 5000).unref())]);
  check(kind === 'beforeunload', `leaving with unsaved changes asked: ${kind}`);
});

// A picture of the drawing area's size in the program's palette (taken from
// About.pcx): one that opens exactly, so it keeps its name. Raw lines, 0x0C
// and the palette.
function areaPicture() {
  const about = readFileSync(join(process.env.PCXPAINT_RUN_DIR, 'Icons', 'About.pcx'));
  const header = Buffer.from(about.subarray(0, 128));
  header[2] = 0;  // no run-length coding
  header.writeUInt16LE(0, 4);
  header.writeUInt16LE(0, 6);
  header.writeUInt16LE(725, 8);
  header.writeUInt16LE(473, 10);
  header.writeUInt16LE(726, 66);
  const pixels = Buffer.alloc(726 * 474);
  for (let i = 0; i < pixels.length; ++i) pixels[i] = (i * 7) % 251;
  return Buffer.concat([header, pixels, about.subarray(about.length - 769)]);
}

// A PCX file imported from the computer opens in the program and downloads
// byte for byte; a file that is no PCX is refused with the reader's reason.
scenario(async function import_download(s) {
  const original = areaPicture();
  const dir = tempDir();
  const file = join(dir, 'My About!.pcx');
  writeFileSync(file, original);
  await s.page.setInputFiles('#import-file', file);
  await s.until(async () => ((await s.message()).startsWith('Imported Pics\\MyAbout.pcx') ? null
                                                                                       : await s.message()));
  await s.menu(0, 2);
  await s.enterName('MyAbout');
  await s.settle();
  const waiting = s.page.waitForEvent('download');
  await s.page.click('#download');
  const download = await waiting;
  check(download.suggestedFilename() === 'MyAbout.pcx', `offered as ${download.suggestedFilename()}`);
  const got = readFileSync(await download.path());
  check(Buffer.compare(got, original) === 0,
        `the download (${got.length} bytes) is not the imported file (${original.length} bytes)`);

  // Another picture of the same name replaces it only when the user says so.
  const answers = [];
  s.page.on('dialog', (d) => {
    answers.push(d.message());
    d.accept();
  });
  const other = readFileSync(join(process.env.PCXPAINT_RUN_DIR, 'fscr8x6.pcx'));
  writeFileSync(file, other);
  await s.page.evaluate(() => { document.getElementById('message').textContent = ''; });
  await s.page.setInputFiles('#import-file', file);
  await s.until(async () => ((await s.message()).startsWith('Imported') ? null : await s.message()));
  check(answers[0] === 'Pics\\MyAbout.pcx exists. Replace it?', `asked: ${answers[0]}`);
  const size = await s.page.evaluate(() => Module.FS.stat('/home/pcxpaint/Pics/MyAbout.pcx').size);
  check(size === other.length, `the replaced picture has ${size} bytes, not ${other.length}`);

  const junk = join(dir, 'notes.pcx');
  writeFileSync(junk, 'not a picture at all');
  await s.page.setInputFiles('#import-file', junk);
  await s.until(async () => ((await s.message()).startsWith('Could not import notes.pcx: ') ? null
                                                                                        : await s.message()));
  const kept = await s.page.evaluate(() => Module.FS.analyzePath('/home/pcxpaint/Pics/notes.pcx').exists);
  check(!kept, 'the refused file was put into Pics');
});

// Quick clicks lose none: 40 swatch clicks, each followed by a pencil dot,
// sent without waiting for the program; every dot has its swatch's colour.
// Right clicks choose the back colour, and no context menu opens.
// Losing the focus lets go of a held button.
scenario(async function quick_clicks(s) {
  const prevented = s.page.evaluate(() => new Promise((resolve) =>
    document.getElementById('screen').addEventListener('contextmenu',
                                                      (e) => resolve(e.defaultPrevented), { once: true })));
  await s.click(...toolAt(PENCIL));
  await s.settle();
  const swatches = await s.pixels(100, 534, 100 + 16 * 14, 534 + 32);
  const dots = [];
  for (let i = 0; i < 40; ++i) {
    const column = (i * 5) % 14, row = i % 2;
    dots.push([swatches.get(...swatchAt(column, row)), [100 + 15 * i, 100 + 7 * (i % 5)]]);
    await s.click(...swatchAt(column, row));
    await s.click(100 + 15 * i, 100 + 7 * (i % 5));
  }
  await s.click(...swatchAt(9, 1), 'right');
  await s.settle();
  const area = await s.pixels(...AREA);
  dots.forEach(([want, [x, y]], i) =>
    check(same(area.get(x, y), want), `dot ${i} at (${x}, ${y}) is ${area.get(x, y)}, not ${want}`));
  const back = (await s.pixels(62, 558, 62, 558)).get(62, 558);
  check(same(back, swatches.get(...swatchAt(9, 1))), `the back colour shown is ${back}`);
  check(await prevented, 'the right click opened the context menu');

  // A page that loses the focus with the button down lets it go: what the
  // pointer does after draws nothing.
  await s.move(600, 450);
  await s.page.mouse.down();
  await s.settle();
  await s.page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await s.settle();
  await s.move(700, 450, 10);
  await s.page.mouse.up();
  await s.move(10, 585);
  await s.settle();
  const after = await s.pixels(600, 450, 700, 450);
  check(!same(after.get(600, 450), [255, 255, 255]), 'the press before the blur drew nothing');
  check(same(after.get(660, 450), [255, 255, 255]), 'the pencil went on drawing after the blur');
});

// Two tabs of one browser work side by side: each save writes its own
// picture only, so neither removes the other's, and each sees the other's
// pictures as the storage holds them now.
scenario(async function two_tabs(s) {
  const b = await s.another();
  await b.drawAndSaveAs('fromB', [150, 100], [300, 200]);
  await s.drawAndSaveAs('fromA', [400, 300], [600, 450]);
  const third = await s.another();
  const listed = (await third.pictureNames()).join(' ');
  check(listed === 'fromA.pcx fromB.pcx', `a new tab finds "${listed}" in Pics`);
  const stored = (await s.storage()).pictures.filter((p) => p.endsWith('.pcx')).sort().join(' ');
  check(stored === '/home/pcxpaint/Pics/fromA.pcx /home/pcxpaint/Pics/fromB.pcx', `stored: ${stored}`);
  // Tab A opens what tab B saved after A had started.
  await b.move(10, 585);
  await b.settle();
  const drawnInB = await b.pixels(...AREA);
  await s.menu(0, 2);  // File, Open
  await s.enterName('fromB');
  await s.move(10, 585);
  await s.settle();
  const problem = firstDifference(await s.pixels(...AREA), drawnInB, AREA);
  check(problem === null, `tab B's picture opened in tab A differs at ${problem}`);
  // Tab B knows of tab A's picture: a save under its name asks first, and
  // replaces that one only.
  await b.drawAndSaveAs('fromA', [100, 400], [200, 450], true);
  const again = (await third.pictureNames()).join(' ');
  check(again === 'fromA.pcx fromB.pcx', `after B saved over fromA, a tab finds "${again}"`);
});

// Pictures the earlier page kept (emscripten's IDBFS records, written back
// whole) are still found, and open.
scenario(async function earlier_pictures(s) {
  const context = await s.browser.newContext({ viewport: { width: 1700, height: 1300 } });
  const page = await context.newPage();
  await page.goto(s.url + 'manifest.webmanifest');  // the origin, without the program
  await page.evaluate((bytes) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/home/pcxpaint/Pics', 21);
    open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    open.onsuccess = () => {
      const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
      const store = tx.objectStore('FILE_DATA');
      store.put({ timestamp: new Date(), mode: 16877 }, '/home/pcxpaint/Pics');
      store.put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) }, '/home/pcxpaint/Pics/older.pcx');
      tx.oncomplete = () => { open.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), Array.from(areaPicture()));
  const t = new Session(s.browser, context, page, s.url);
  await t.start();
  const names = (await t.pictureNames()).join(' ');
  check(names === 'older.pcx', `the earlier page's pictures are found as "${names}"`);
  await t.menu(0, 2);
  await t.enterName('older');
  await t.settle();
  check(await page.title() === 'older.pcx - pcxpaint', `the earlier picture opened as "${await page.title()}"`);
  await context.close();
});

// The screen is the start screen (nothing asked), but for the pointer.
async function atStartScreen(s) {
  return firstDifference(await s.pixels(), headlessScreen(['wait 50']), [0, 0, 799, 599], [400, 300]);
}

// A save that does not reach the browser's storage is a failed save, when
// the store throws and when it is full: the page and the status line say
// why, the picture stays unsaved (the title's "*", the leave question), and
// the page goes on at once. Ctrl+S saves once the storage takes it again.
// An import above the limit is refused before it is read.
scenario(async function storage_faults(main) {
  // The quota is set below the use before the page touches the storage,
  // in a context of its own: the browser checks writes against the quota
  // it read when the storage was first opened.
  const context = await main.browser.newContext({ viewport: { width: 1700, height: 1300 } });
  const s = new Session(main.browser, context, await context.newPage(), main.url);
  const cdp = await context.newCDPSession(s.page);
  const origin = new URL(s.url).origin;
  await cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 });
  await s.start();
  await s.click(...toolAt(LINE));
  await s.drag([[150, 100], [300, 200]]);
  await s.settle();
  const statusBefore = await s.pixels(0, 581, 558, 599);
  await s.menu(0, 4);
  await s.enterName('full');
  await s.said(/^Pics\\full\.pcx was not kept in this browser: the browser's storage is full$/);
  await s.settle();
  check(await s.page.title() === '*full.pcx - pcxpaint', `titled "${await s.page.title()}" with a full storage`);
  check(firstDifference(await s.pixels(0, 581, 558, 599), statusBefore, [0, 581, 558, 599]) !== null,
        'the status line says nothing of the failed save');
  check(!(await s.storage()).pictures.includes('/home/pcxpaint/Pics/full.pcx'), 'the failed save is stored');
  await cdp.send('Storage.overrideQuotaForOrigin', { origin });
  await s.page.keyboard.press('Control+s');
  await s.page.waitForFunction(() => document.title === 'full.pcx - pcxpaint', null, { timeout: 10000 })
    .catch(() => { throw new Failure('Ctrl+S did not save once the storage took it again'); });

  await s.drag([[150, 300], [300, 350]]);
  await s.settle();
  await s.page.evaluate(() => {
    IDBObjectStore.prototype.put = () => { throw new DOMException('refused by the test', 'UnknownError'); };
  });
  await s.page.keyboard.press('Control+s');
  await s.said(/^Pics\\full\.pcx was not kept in this browser: .*refused by the test/);
  await s.settle();
  check(await s.page.title() === '*full.pcx - pcxpaint', `titled "${await s.page.title()}" when the store throws`);

  const big = join(tempDir(), 'huge.pcx');
  writeFileSync(big, Buffer.alloc((16 << 20) + 1));
  const heap = await s.page.evaluate(() => Module.HEAPU8.length);
  await s.page.setInputFiles('#import-file', big);
  await s.said(/^Could not import huge\.pcx: larger than 16 MB/);
  check(await s.page.evaluate(() => Module.HEAPU8.length) === heap, 'the refused import grew the memory');

  // The picture is still unsaved: leaving asks.
  const asked = new Promise((resolve) => s.page.once('dialog', (d) => {
    resolve(d.type());
    d.accept();
  }));
  await s.page.close({ runBeforeUnload: true });
  const kind = await Promise.race([asked, new Promise((r) => setTimeout(() => r('none'), 5000).unref())]);
  check(kind === 'beforeunload', `leaving after a failed save asked: ${kind}`);
});

// The recovery copy is in the browser's storage after every change: a tab
// that crashes leaves it, and the next visit asks about it and brings the
// picture back, unsaved. Another tab started while the first lives asks
// nothing. A tab closed after its leave question was answered leaves no copy.
scenario(async function recovery_copy(s) {
  await s.click(...toolAt(LINE));
  await s.drag([[150, 100], [300, 200], [450, 380]]);
  await s.move(10, 585);
  await s.settle();
  await s.page.waitForFunction(() => !Module.pcxStoring(), null, { timeout: 10000 });
  const drawn = await s.pixels(...AREA);
  const tab = await s.page.evaluate(() => Module.pcxTab);
  check((await s.storage()).copies.some(([t]) => t === tab), 'no recovery copy is stored after the change');

  const beside = await s.another();
  const shown = await atStartScreen(beside);
  check(shown === null, `a tab opened beside a live one shows more than the start screen, at ${shown}`);
  await beside.page.close();

  const cdp = await s.context.newCDPSession(s.page);
  cdp.send('Page.crash').catch(() => {});
  await s.page.waitForEvent('crash', { timeout: 10000 });
  const next = await s.another();
  check(await atStartScreen(next) !== null, 'the visit after a crash asks nothing');
  await next.click(...DIALOG_OK);
  await next.move(10, 585);
  await next.settle();
  const problem = firstDifference(await next.pixels(...AREA), drawn, AREA);
  check(problem === null, `the recovered picture differs at ${problem}`);
  check((await next.page.title()).startsWith('*'), `the recovered picture is titled "${await next.page.title()}"`);

  next.page.once('dialog', (d) => d.accept());
  await next.page.close({ runBeforeUnload: true });
  await next.page.waitForEvent('close');
  const last = await s.another();
  const start = await atStartScreen(last);
  check(start === null, `the visit after a tab closed on purpose asks, at ${start}`);
  const copies = (await last.storage()).copies;
  check(copies.length === 0, `copies left after a tab closed on purpose: ${JSON.stringify(copies)}`);
});

// The page keeps the program's keys from the browser (Ctrl shortcuts, the
// Alt menu letters, F1, Esc, Enter) and they act; every other key goes to
// the browser, its default not prevented, and reaches nothing in the
// program (Ctrl+J no longer ends it).
scenario(async function keys_each_way(s) {
  await s.page.evaluate(() => {
    window.keysSeen = [];
    window.addEventListener('keydown', (e) => keysSeen.push([e.key, e.defaultPrevented]));
  });
  await s.click(...toolAt(LINE));
  await s.drag([[150, 100], [300, 200]]);
  await s.move(10, 585);
  await s.settle();
  const drawn = await s.pixels(...AREA);
  const onLine = async () => !same((await s.pixels(225, 150, 225, 150)).get(225, 150), [255, 255, 255]);
  await s.page.keyboard.press('Control+z');
  await s.until(async () => ((await onLine()) ? 'Ctrl+Z did not undo the line' : null));
  await s.page.keyboard.press('Control+y');
  await s.until(async () => ((await onLine()) ? null : 'Ctrl+Y did not redo the line'));
  await s.page.keyboard.press('Alt+f');
  await s.until(async () => ((await s.menuShown(0)) ? null : 'Alt+F did not open the File menu'));
  await s.page.keyboard.press('Escape');
  await s.until(async () => ((await s.menuShown(0)) ? 'Esc did not close the menu' : null));
  await s.page.keyboard.press('F1');
  await s.until(async () => (firstDifference(await s.pixels(...AREA), drawn, AREA) ? null : 'F1 showed no About box'));
  await s.page.keyboard.press('Enter');
  await s.until(async () => (firstDifference(await s.pixels(...AREA), drawn, AREA) === null ? null
                                                                                          : 'Enter left the About box'));
  const kept = await s.page.evaluate(() => keysSeen.filter(([k]) => k !== 'Control' && k !== 'Alt'));
  check(kept.length === 6 && kept.every(([, prevented]) => prevented),
        `the program's keys reached the browser: ${JSON.stringify(kept)}`);

  const browserKeys = [['F5'], ['r', 'ctrl', 'KeyR'], ['j', 'ctrl', 'KeyJ'], ['l', 'ctrl', 'KeyL'],
                       ['f', 'ctrl', 'KeyF'], ['p', 'ctrl', 'KeyP'], ['t', 'ctrl', 'KeyT'],
                       ['=', 'ctrl', 'Equal'], ['-', 'ctrl', 'Minus'], ['0', 'ctrl', 'Digit0'],
                       ['ArrowLeft', 'alt'], ['d', 'alt', 'KeyD'], ['F4'], ['F6'], ['F11'], ['F12'], ['Tab'],
                       ['ArrowDown'], ['PageDown']];
  const taken = await s.page.evaluate((keys) => keys.filter(([key, mod, code]) =>
    !document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown', {
      key, code: code || key, ctrlKey: mod === 'ctrl', altKey: mod === 'alt', bubbles: true, cancelable: true,
    }))).map(([key, mod]) => `${mod ? mod + '+' : ''}${key}`), browserKeys);
  check(taken.length === 0, `the page kept the browser's keys ${taken.join(', ')}`);
  await s.settle();
  check(await s.page.isHidden('#ended'), 'a browser key ended the program');
  const problem = firstDifference(await s.pixels(...AREA), drawn, AREA);
  check(problem === null, `a browser key changed the picture at ${problem}`);
});

// After the page's own buttons the keyboard is the program's: Ctrl+O opens
// the program's Open box, not the browser's file dialog, and Enter or Space
// after Download downloads nothing again.
scenario(async function buttons_give_back_keys(s) {
  const focused = () => s.page.evaluate(() => document.activeElement && document.activeElement.id);
  let choosers = 0;
  s.page.on('filechooser', () => ++choosers);
  const file = join(tempDir(), 'kept.pcx');
  writeFileSync(file, areaPicture());
  const chooser = s.page.waitForEvent('filechooser');
  await s.page.click('#import');
  await (await chooser).setFiles(file);
  await s.said(/^Imported Pics\\kept\.pcx/);
  check(await focused() === 'screen', `after Import the keys go to "${await focused()}"`);
  await s.page.keyboard.press('Control+o');
  await s.enterName('kept');
  check(choosers === 1, 'Ctrl+O after Import opened the browser\'s file dialog');
  await s.settle();

  let downloads = 0;
  s.page.on('download', () => ++downloads);
  await s.page.click('#download');
  await s.until(async () => (downloads === 1 ? null : 'Download downloaded nothing'));
  check(await focused() === 'screen', `after Download the keys go to "${await focused()}"`);
  await s.page.keyboard.press('Enter');
  await s.page.keyboard.press(' ');
  await s.settle();
  check(downloads === 1, 'Enter or Space after Download downloaded again');
});

// The pixels (RGB, w x h) of a small test picture in colours outside the
// palette: stripes, a gradient, and a white and a black square.
function testPicture(w = 120, h = 80) {
  const rgb = Buffer.alloc(w * h * 3);
  const stripes = [[250, 10, 10], [20, 140, 30], [10, 20, 200], [250, 250, 100], [123, 45, 67], [0, 0, 0]];
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      const c = y < 50 ? stripes[Math.floor(x / 20)] : [x * 2, 255 - y * 3, (x * y) & 255];
      rgb.set(c, 3 * (y * w + x));
    }
  return { w, h, rgb };
}

// A PNG made by the browser from RGB pixels.
async function pngOf(s, { w, h, rgb }) {
  const b64 = await s.page.evaluate(async ([w, h, b64]) => {
    const rgb = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const d = new ImageData(w, h);
    for (let i = 0; i < w * h; ++i) d.data.set([rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 255], 4 * i);
    c.getContext('2d').putImageData(d, 0, 0);
    const blob = await new Promise((r) => c.toBlob(r, 'image/png'));
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let s = '';
    for (const v of bytes) s += String.fromCharCode(v);
    return btoa(s);
  }, [w, h, rgb.toString('base64')]);
  return Buffer.from(b64, 'base64');
}

// Drops a file (name, bytes) on the page's canvas.
async function drop(s, name, bytes) {
  await s.page.evaluate(([name, b64]) => {
    const dt = new DataTransfer();
    dt.items.add(new File([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))], name));
    document.getElementById('screen').dispatchEvent(new DragEvent('drop', { dataTransfer: dt, bubbles: true,
                                                                             cancelable: true }));
  }, [name, bytes.toString('base64')]);
}

// A file dropped on the page opens as the window's drop does: a PCX as it
// is, and a PNG mapped to the palette exactly as the headless program maps
// the same pixels in a 24-bit PCX. A BMP gives the same picture; JPEG and
// GIF files import. The PNG download is the picture as shown.
scenario(async function drops_and_formats(s) {
  await drop(s, 'dropped.pcx', areaPicture());
  await s.move(10, 585);
  await s.settle();
  const palette = areaPicture().subarray(-768);
  const area = await s.pixels(...AREA);
  for (const [x, y] of [[71, 46], [300, 200], [796, 519]]) {
    const i = (((y - 46) * 726 + (x - 71)) * 7) % 251;
    check(same(area.get(x, y), [...palette.subarray(3 * i, 3 * i + 3)]),
          `the dropped PCX shows ${area.get(x, y)} at (${x}, ${y})`);
  }

  const picture = testPicture();
  const reference = headlessScreen(['drop ref.pcx', 'move 10 585', 'wait 50'],
                                   { 'ref.pcx': pcx24(picture.w, picture.h, picture.rgb) });
  for (const [name, bytes] of [['stripes.png', await pngOf(s, picture)],
                               ['stripes.bmp', bmp24(picture.w, picture.h, picture.rgb)]]) {
    await drop(s, name, bytes);
    await s.move(10, 585);
    await s.settle();
    const problem = firstDifference(await s.pixels(...AREA), reference, AREA);
    check(problem === null, `the dropped ${name} differs from the 24-bit PCX opened headless at ${problem}`);
  }

  const dir = tempDir();
  const jpeg = join(dir, 'photo.jpg'), gif = join(dir, 'dot.gif');
  writeFileSync(jpeg, Buffer.from(await s.page.evaluate(async () => {
    const c = document.createElement('canvas');
    c.width = 64;
    c.height = 48;
    c.getContext('2d').fillRect(0, 0, 30, 30);
    const b = new Uint8Array(await (await new Promise((r) => c.toBlob(r, 'image/jpeg'))).arrayBuffer());
    return Array.from(b);
  })));
  writeFileSync(gif, Buffer.from('R0lGODlhAQABAIAAAAAAAP///ywAAAAAAQABAAACAUwAOw==', 'base64'));
  for (const [file, name] of [[jpeg, 'photo'], [gif, 'dot']]) {
    await s.page.setInputFiles('#import-file', file);
    await s.said(new RegExp(`^Imported Pics\\\\${name}\\.pcx`));
  }

  // The PNG download of a saved picture: its pixels, as the area shows them.
  await s.drawAndSaveAs('shared', [100, 100], [400, 300]);
  await s.move(10, 585);
  await s.settle();
  const waiting = s.page.waitForEvent('download');
  await s.page.click('#download-png');
  const download = await waiting;
  check(download.suggestedFilename() === 'shared.png', `offered as ${download.suggestedFilename()}`);
  const png = readFileSync(await download.path()).toString('base64');
  const differs = await s.page.evaluate(async ([b64, x0, y0]) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(b64), (c) => c.charCodeAt(0))]));
    const c = document.createElement('canvas');
    c.width = bitmap.width;
    c.height = bitmap.height;
    const g = c.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const got = g.getImageData(0, 0, c.width, c.height).data;
    const want = document.getElementById('screen').getContext('2d').getImageData(x0, y0, c.width, c.height).data;
    if (c.width !== 726 || c.height !== 474) return `the PNG is ${c.width} x ${c.height}`;
    for (let i = 0; i < got.length; ++i) if (got[i] !== want[i]) return `pixel ${i >> 2} differs`;
    return null;
  }, [png, AREA[0], AREA[1]]);
  check(differs === null, `the PNG download is not the picture: ${differs}`);
});

// The canvas's own pixels (device pixels when shrunk) in a rectangle.
async function canvasPixels(s, x, y, w, h) {
  return s.page.evaluate(([x, y, w, h]) =>
    Array.from(document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data), [x, y, w, h]);
}

// Small windows show the whole screen, shrunk by the area average (a
// one-pixel line stays visible as a blend), and the pointer still lands
// where it is shown; display scaling never makes the screen smaller than
// its CSS size allows, and a phone shows the whole screen.
scenario(async function small_windows(s) {
  await s.click(...toolAt(PENCIL));
  await s.drag(strokePoints([100, 300], [700, 300], 12));
  await s.move(10, 585);
  await s.settle();
  for (const [w, h] of [[700, 500], [1024, 560]]) {
    await s.page.setViewportSize({ width: w, height: h });
    await s.page.waitForFunction(() => document.getElementById('screen').width < 800, null, { timeout: 5000 })
      .catch(() => { throw new Failure(`the screen is not shrunk in a ${w} x ${h} window`); });
    await s.settle();
    const r = await s.measure();
    const stage = await s.page.evaluate(() => {
      const e = document.querySelector('.stage');
      return [e.clientWidth, e.clientHeight];
    });
    check(r.left >= 0 && r.top >= 0 && r.left + r.width <= w && r.top + r.height <= h,
          `in a ${w} x ${h} window the screen lies at ${JSON.stringify(r)}`);
    check(Math.abs(r.width - Math.min(stage[0], stage[1] * 4 / 3)) <= 2,
          `in a ${w} x ${h} window the screen is ${r.width} wide, for a stage of ${stage}`);
    const { width, height } = await s.page.evaluate(() => {
      const c = document.getElementById('screen');
      return { width: c.width, height: c.height };
    });
    const column = Math.floor(400 * width / 800), row = Math.floor(300 * height / 600);
    const values = (await canvasPixels(s, column, row - 3, 1, 7)).filter((_, i) => i % 4 === 0);
    const darkest = Math.min(...values);
    check(darkest > 0 && darkest < 230, `the shrunk one-pixel line shows as ${values} (no blend)`);
    // A click on a swatch, shrunk, chooses it.
    await s.click(...swatchAt(3, 1));
    await s.settle();
  }
  await s.page.setViewportSize({ width: 1700, height: 1300 });
  await s.page.waitForFunction(() => document.getElementById('screen').width === 800, null, { timeout: 5000 });
  await s.measure();
  await s.move(10, 585);
  await s.settle();
  const fore = (await s.pixels(46, 542, 46, 542)).get(46, 542);
  const swatch = (await s.pixels(...swatchAt(3, 1), ...swatchAt(3, 1))).get(...swatchAt(3, 1));
  check(same(fore, swatch), `a click on a swatch of the shrunk screen chose ${fore}, not ${swatch}`);

  for (const [viewport, scale, mobile, want] of [[{ width: 1280, height: 720 }, 1.25, false, 800],
                                                 [{ width: 390, height: 844 }, 3, true, 390]]) {
    const context = await s.browser.newContext({ viewport, deviceScaleFactor: scale, isMobile: mobile,
                                                 hasTouch: mobile });
    const other = new Session(s.browser, context, await context.newPage(), s.url);
    await other.start();
    check(Math.round(other.rect.width) === want && other.rect.left >= 0 && other.rect.top >= 0,
          `at ${viewport.width} x ${viewport.height} CSS pixels, scale ${scale}, the screen lies at ` +
          `${JSON.stringify(other.rect)}, not ${want} wide`);
    await context.close();
  }
});

// On a phone a finger draws (one finger is the left button), a finger held
// still is the right button, and the canvas takes its gestures (the page
// neither scrolls nor navigates); a pen's tip draws too.
scenario(async function touch_and_pen(s) {
  const context = await s.browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2,
                                               isMobile: true, hasTouch: true });
  const t = new Session(s.browser, context, await context.newPage(), s.url);
  await t.start();
  const cdp = await context.newCDPSession(t.page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y]) => { const [px, py] = t.at(x, y); return { x: px, y: py }; }) });
  const tap = async (x, y) => {
    await touch('touchStart', [[x, y]]);
    await touch('touchEnd', []);
  };
  check(await t.page.evaluate(() => getComputedStyle(document.getElementById('screen')).touchAction) === 'none',
        'the canvas leaves its gestures to the browser');
  await tap(...toolAt(PENCIL));
  await t.settle();
  await touch('touchStart', [[100, 150]]);
  for (const p of strokePoints([100, 150], [600, 150], 10).slice(1)) await touch('touchMove', [p]);
  await touch('touchEnd', []);
  await t.settle();
  const white = [255, 255, 255];
  const row = await t.pixels(100, 150, 600, 150);
  const gaps = [100, 250, 400, 600].filter((x) => same(row.get(x, 150), white));
  check(gaps.length === 0, `the finger's stroke is missing at x ${gaps}`);
  check(await t.page.evaluate((url) => window.scrollX === 0 && window.scrollY === 0 && location.href === url, t.url),
        'the stroke scrolled or navigated the page');

  const swatch = (await t.pixels(...swatchAt(9, 1), ...swatchAt(9, 1))).get(...swatchAt(9, 1));
  await touch('touchStart', [swatchAt(9, 1)]);
  await t.until(async () => (same((await t.pixels(62, 558, 62, 558)).get(62, 558), swatch) ? null
                                                                                           : 'holding a finger still chose no back colour'));
  await touch('touchEnd', []);
  await t.settle();
  const fore = (await t.pixels(46, 542, 46, 542)).get(46, 542);
  check(!same(fore, swatch), 'the finger held still chose the fore colour too');

  const pen = (type, [x, y], buttons) => {
    const [px, py] = t.at(x, y);
    return cdp.send('Input.dispatchMouseEvent', { type, x: px, y: py, pointerType: 'pen', button: 'left',
                                                  buttons, clickCount: 1 });
  };
  await pen('mousePressed', [100, 300], 1);
  for (const p of strokePoints([100, 300], [500, 300], 8).slice(1)) await pen('mouseMoved', p, 1);
  await pen('mouseReleased', [500, 300], 0);
  await t.settle();
  const penRow = await t.pixels(100, 300, 500, 300);
  const penGaps = [100, 300, 500].filter((x) => same(penRow.get(x, 300), white));
  check(penGaps.length === 0, `the pen's stroke is missing at x ${penGaps}`);
  await context.close();
});

// After one visit the page starts with no server at all (its service
// worker kept its files), and the browser finds it installable.
scenario(async function offline_and_install(s) {
  await s.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await s.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 })
    .catch(() => { throw new Failure('no service worker controls the page'); });
  // Installability needs a profile of its own (the tests' contexts are
  // incognito).
  const { chromium } = await import('playwright-core');
  const profile = await chromium.launchPersistentContext(tempDir(), { executablePath: CHROMIUM,
                                                                       args: ['--no-sandbox'] });
  try {
    const page = profile.pages()[0] || await profile.newPage();
    const own = new Session(null, profile, page, s.url);
    await own.start();
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const cdp = await profile.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
  } finally {
    await profile.close();
  }
  s.server.closeAllConnections();
  await new Promise((resolve) => s.server.close(resolve));
  await s.start();
  const problem = firstDifference(await s.pixels(), headlessScreen(['wait 50']), [0, 0, 799, 599], [400, 300]);
  check(problem === null, `the page started without a server differs from the start screen at ${problem}`);
});

// make web-run's server sends every file gzipped as make web wrote it, to a
// browser that takes gzip, and the page starts from it.
scenario(async function served_compressed(s) {
  const dir = process.env.PCXPAINT_WEB_DIR;
  const script = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'kit', 'web', 'serve.py');
  const server = spawn('/usr/bin/python3', [script, dir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const url = await new Promise((resolve, reject) => {
      server.stdout.on('data', (d) => {
        const m = /http:\/\/\S+/.exec(d.toString());
        if (m) resolve(m[0]);
      });
      server.on('exit', () => reject(new Failure('the server ended')));
    });
    let sent = 0, whole = 0;
    for (const name of readdirSync(dir).filter((n) => !n.endsWith('.gz'))) {
      const [headers, body] = await new Promise((resolve, reject) => {
        get(url + name, { headers: { 'Accept-Encoding': 'gzip' } }, (r) => {
          const parts = [];
          r.on('data', (d) => parts.push(d));
          r.on('end', () => resolve([r.headers, Buffer.concat(parts)]));
        }).on('error', reject);
      });
      const file = readFileSync(join(dir, name));
      const gzipped = headers['content-encoding'] === 'gzip';
      check(gzipped || name.endsWith('.png'), `${name} is sent uncompressed`);
      check(Buffer.compare(gzipped ? gunzipSync(body) : body, file) === 0, `${name} is sent changed`);
      sent += body.length;
      whole += file.length;
    }
    console.log(`sent ${sent} bytes for ${whole}`);
    const page = await s.context.newPage();
    const t = new Session(s.browser, s.context, page, url);
    await t.start();
    check(await page.evaluate(() => Module.pcxFrames > 0), 'the page did not start from make web-run\'s server');
  } finally {
    server.kill();
  }
});

// Record starts the page again recording; a session with the pencil, the
// spray held, a menu and the name box's typing, offered by Save recording,
// replays headless read for read and saves the same picture, byte for byte.
scenario(async function recorded_page_replays(s) {
  await s.page.click('#record');  // the page starts again, recording
  await s.page.waitForFunction(() => window.Module && Module.pcxRecording && Module.pcxFrames > 0,
                               null, { timeout: 30000 });
  await s.settle();
  await s.click(...toolAt(PENCIL));
  await s.drag([[150, 100], [250, 160], [300, 300]]);
  await s.click(...toolAt(13));  // the spray, held
  await s.move(500, 300);
  await s.page.mouse.down();
  await s.page.waitForTimeout(300);
  await s.move(520, 320);
  await s.page.waitForTimeout(200);
  await s.page.mouse.up();
  await s.menu(0, 4);  // File, Save As
  await s.enterName('webrec');
  await s.until(async () => ((await s.page.title()) === 'webrec.pcx - pcxpaint' ? null
                                                                              : 'not saved as webrec'));
  await s.stored(1);
  const saved = await s.page.evaluate(() => Array.from(Module.FS.readFile('/home/pcxpaint/Pics/webrec.pcx')));
  const waiting = s.page.waitForEvent('download');
  await s.page.click('#record');  // now "Save recording"
  const download = await waiting;
  check(download.suggestedFilename() === 'pcxpaint.rec.tar', `offered as ${download.suggestedFilename()}`);
  const dir = tempDir();
  try {
    execFileSync('tar', ['xf', await download.path(), '-C', dir]);
    const text = readFileSync(join(dir, 'pcxpaint.rec'), 'utf8');
    check(text.includes('holds only what pcxpaint received') && text.includes('\nseed '),
          'the recording lacks its header or the spray\'s seed');
    const replay = join(dir, 'replay');
    mkdirSync(replay);
    const done = spawnSync(process.env.PCXPAINT_BIN, ['--replay', join(dir, 'pcxpaint.rec')],
                           { cwd: replay, encoding: 'utf8', timeout: 60000 });
    check(done.status === 0 && done.stderr.includes('the replay matched the recording'),
          `the replay ended with ${done.status}: ${done.stderr}`);
    const replayed = readFileSync(join(replay, 'Pics', 'webrec.pcx'));
    check(replayed.equals(Buffer.from(saved)), 'the replay saved another picture than the page');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// The browser's clipboard: Copy in the page puts the selection there as a
// PNG in its true colours; a picture another page copied (after the page
// lost the focus) is what Paste shows, mapped to the palette.
scenario(async function clipboard(s) {
  await s.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: s.url });
  const SELECT = 1;
  await s.click(...toolAt(LINE));
  await s.drag([[160, 130], [200, 150], [250, 170]]);
  await s.click(...swatchAt(3, 0));
  await s.click(...toolAt(LINE));
  await s.drag([[160, 170], [250, 130]]);
  await s.click(...toolAt(SELECT));
  await s.drag([[150, 120], [230, 160], [260, 180]]);
  await s.page.keyboard.press('Control+c');
  await s.move(10, 585);  // the page draws the pointer into the canvas
  await s.settle();
  const shown = await s.pixels(150, 120, 260, 180);
  const copied = await s.page.evaluate(async () => {
    for (const item of await navigator.clipboard.read()) {
      if (!item.types.includes('image/png')) continue;
      const bitmap = await createImageBitmap(await item.getType('image/png'));
      const c = document.createElement('canvas');
      c.width = bitmap.width;
      c.height = bitmap.height;
      c.getContext('2d').drawImage(bitmap, 0, 0);
      return { w: c.width, h: c.height, data: Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data) };
    }
    return null;
  });
  check(copied !== null, 'the clipboard holds no image/png after Copy');
  check(copied.w === 111 && copied.h === 61, `the clipboard's picture is ${copied.w} x ${copied.h}`);
  check(!same(shown.get(250, 170), [255, 255, 255]) && !same(shown.get(160, 170), [255, 255, 255]),
        'the lines are not drawn');
  for (let y = 120; y <= 180; ++y)
    for (let x = 150; x <= 260; ++x) {
      const i = 4 * ((y - 120) * 111 + x - 150);
      const got = copied.data.slice(i, i + 3);
      check(same(got, shown.get(x, y)), `(${x}, ${y}) is ${got} on the clipboard, ${shown.get(x, y)} shown`);
    }
  // Another program's picture: four of the palette's colours in stripes.
  const swatches = await s.pixels(100, 534, 100 + 16 * 14, 534 + 32);
  const colours = [[2, 0], [5, 1], [9, 0], [12, 1]].map(([c, r]) => swatches.get(...swatchAt(c, r)));
  await s.page.evaluate(async (colours) => {
    const c = document.createElement('canvas');
    c.width = 40;
    c.height = 20;
    const context = c.getContext('2d');
    colours.forEach(([r, g, b], k) => {
      context.fillStyle = `rgb(${r}, ${g}, ${b})`;
      context.fillRect(10 * k, 0, 10, 20);
    });
    const png = await new Promise((resolve) => c.toBlob(resolve, 'image/png'));
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]);
    window.dispatchEvent(new Event('blur'));  // the user went to that program
  }, colours);
  await s.move(500, 350);
  await s.page.keyboard.press('Control+v');
  await s.move(501, 351);
  await s.click(501, 351);
  await s.move(10, 585);
  await s.settle();
  // The pointer at the picture's middle: 39 / 2 and 19 / 2 from its corner.
  const pasted = await s.pixels(482, 342, 521, 361);
  for (let k = 0; k < 4; ++k)
    for (const [x, y] of [[482 + 10 * k, 342], [491 + 10 * k, 361]])
      check(same(pasted.get(x, y), colours[k]), `(${x}, ${y}) is ${pasted.get(x, y)}, not ${colours[k]}`);
});

async function run(name) {
  const { chromium } = await import('playwright-core');
  const server = await serve(process.env.PCXPAINT_WEB_DIR);
  const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
  try {
    // A window in which the screen is shown at twice its size.
    const context = await browser.newContext({ viewport: { width: 1700, height: 1300 }, acceptDownloads: true });
    const page = await context.newPage();
    const s = new Session(browser, context, page, `http://127.0.0.1:${server.address().port}/`);
    s.server = server;
    await s.start();
    check(s.rect.width === 1600, `the screen is shown ${s.rect.width} pixels wide, not 1600`);
    await SCENARIOS[name](s);
    check(s.errors.length === 0, `errors in the page: ${s.errors.join('; ')}`);
  } finally {
    await browser.close();
    server.close();
  }
}

// Skipped, saying why; in CI (CI=true) a test that cannot run fails.
function cannotRun(why) {
  if (process.env.CI === 'true') {
    console.log(`cannot run in CI: ${why}`);
    process.exit(1);
  }
  console.log(`skipped: ${why}`);
  process.exit(77);
}

const name = process.argv[2];
if (name === '--list') {
  console.log(Object.keys(SCENARIOS).join('\n'));
} else if (!SCENARIOS[name]) {
  console.error(`no scenario ${name}; --list names them`);
  process.exit(2);
} else if (!process.env.PATH.split(':').some((d) => existsSync(join(d, 'emcmake')))) {
  cannotRun('emscripten is not installed (scripts/install-deps.sh test installs it)');
} else if (!existsSync(CHROMIUM)) {
  cannotRun('chromium is not installed (scripts/install-deps.sh test installs it)');
} else if (!existsSync(new URL('./node_modules/playwright-core/package.json', import.meta.url))) {
  cannotRun('playwright-core is not installed: the test web.driver says why');
} else {
  try {
    await run(name);
    console.log(`${name}: ok`);
  } catch (e) {
    console.log(`${name}: ${e instanceof Failure ? e.message : e.stack}`);
    process.exit(1);
  }
}
