// The web page's scenarios in a real browser: `node run.mjs NAME` runs one
// (ctest runs each as a test of its own), `node run.mjs --list` names them.
// Environment: PCXPAINT_WEB_DIR (the built page), PCXPAINT_BIN and
// PCXPAINT_RUN_DIR (the native program, run headless for comparison).
// Exit 77 (skipped) with one line when the browser or its driver is not
// installed; in CI that fails instead.
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import {
  AREA, CHROMIUM, COLOR_DRAW, DIALOG_OK, Failure, LINE, PENCIL, Session, check, firstDifference,
  headlessScreen, keepPictures, serve, swatchAt, tempDir, toolAt,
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
