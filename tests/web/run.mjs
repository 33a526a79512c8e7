// The web page's scenarios in a real browser: `node run.mjs NAME` runs one
// (ctest runs each as a test of its own), `node run.mjs --list` names them.
// Environment: PCXPAINT_WEB_DIR (the built page), PCXPAINT_BIN and
// PCXPAINT_RUN_DIR (the native program, run headless for comparison).
// Exit 77 (skipped) with one line when the browser is not installed.
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import {
  AREA, CHROMIUM, COLOR_DRAW, DIALOG_OK, Failure, LINE, PENCIL, Session, check, firstDifference,
  headlessScreen, serve, swatchAt, tempDir, toolAt,
} from './session.mjs';

const SCENARIOS = {};
const scenario = (fn) => { SCENARIOS[fn.name] = fn; };
const same = (p, q) => p.every((v, i) => v === q[i]);

// The start screen is the headless program's start screen, pixel for pixel
// (but for the pointer, which only the page draws): frame, tool bar, palette.
scenario(async function starts(s) {
  const page = await s.pixels();
  const headless = headlessScreen(['wait 50']);
  const problem = firstDifference(page, headless, [0, 0, 799, 599], [400, 300]);
  check(problem === null, `the start screen differs from the headless one at ${problem}`);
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
  const asked = new Promise((resolve) => s.page.once('dialog', (d) => {
    resolve(d.type());
    d.accept();
  }));
  await s.page.close({ runBeforeUnload: true });
  const kind = await Promise.race([asked, new Promise((r) => setTimeout(() => r('none'), 5000))]);
  check(kind === 'beforeunload', `leaving with unsaved changes asked: ${kind}`);
});

// A PCX file imported from the computer opens in the program and downloads
// byte for byte; a file that is no PCX is refused with the reader's reason.
scenario(async function import_download(s) {
  const original = readFileSync(join(process.env.PCXPAINT_RUN_DIR, 'Icons', 'About.pcx'));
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

const name = process.argv[2];
if (name === '--list') {
  console.log(Object.keys(SCENARIOS).join('\n'));
} else if (!SCENARIOS[name]) {
  console.error(`no scenario ${name}; --list names them`);
  process.exit(2);
} else if (!process.env.PATH.split(':').some((d) => existsSync(join(d, 'emcmake')))) {
  console.log('skipped: emscripten is not installed (scripts/install-deps.sh installs it)');
  process.exit(77);
} else if (!existsSync(CHROMIUM)) {
  console.log('skipped: chromium is not installed (scripts/install-deps.sh installs it)');
  process.exit(77);
} else {
  try {
    await run(name);
    console.log(`${name}: ok`);
  } catch (e) {
    console.log(`${name}: ${e instanceof Failure ? e.message : e.stack}`);
    process.exit(1);
  }
}
