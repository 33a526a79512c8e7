// One browser session with the page: a static server for the built page on
// 127.0.0.1, Debian's chromium headless driven by playwright-core, and the
// gestures of a user in the program's screen coordinates. Also the same
// gestures in the headless backend, for comparing pixels.
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve } from 'node:path';

import { readPcxRgb } from './pcx.mjs';

export const CHROMIUM = '/usr/bin/chromium';
// The screen's places, as the generator writes them beside the run directory.
// Before a build there is none, and the places are null: enough to list the
// scenarios.
const LAYOUT_FILE = join(dirname(resolve(process.env.PCXPAINT_RUN_DIR ?? 'build/run')), 'layout.json');
const LAYOUT = existsSync(LAYOUT_FILE) ? JSON.parse(readFileSync(LAYOUT_FILE, 'utf8')) : null;
const cellMiddle = (grid, column, row) => [grid.left + grid.pitch * column + Math.floor((grid.size + 1) / 2),
                                           grid.top + grid.pitch * row + Math.floor((grid.size + 1) / 2)];
export const AREA = LAYOUT?.area ?? null;  // the drawing area, bounds included
export const POINTER = [11, 18];  // the kit's pointer picture
const middle = ([left, top, right, bottom]) => [Math.floor((left + right) / 2), Math.floor((top + bottom) / 2)];
export const DIALOG_OK = LAYOUT ? middle(LAYOUT.dialog_ok) : null;  // of the text box and the question box
const TEXT_FIELD = LAYOUT?.dialog_text_field ?? null;
export const COLOR_DRAW = LAYOUT?.color_draw ?? null;
export const LINE = 6, PENCIL = 5;
export const toolAt = (k) =>
  cellMiddle(LAYOUT.tool_grid, k % LAYOUT.tool_grid.columns, Math.floor(k / LAYOUT.tool_grid.columns));
export const swatchAt = (column, row) => cellMiddle(LAYOUT.palette_grid, column, row);
const titleWidth = LAYOUT?.menu_title_width, itemHeight = LAYOUT?.menu_item_height;
export const menuTitleAt = (k) =>
  [titleWidth * k + titleWidth / 2, Math.floor((LAYOUT.menu_bar[1] + LAYOUT.menu_bar[3]) / 2)];
export const menuItemAt = (k, item) =>
  [titleWidth * k + titleWidth / 2, LAYOUT.menu_bar[3] - 1 + itemHeight * item - itemHeight / 2];

export class Failure extends Error {}
export function check(condition, message) {
  if (!condition) throw new Failure(message);
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

// Serves dir on 127.0.0.1 at a free port; resolves to the server.
export function serve(dir) {
  const server = createServer((request, response) => {
    const name = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(dir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(dir) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] || 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

export class Session {
  constructor(browser, context, page, url) {
    if (LAYOUT === null) throw new Error(`${LAYOUT_FILE} is missing: build first (the generator writes it)`);
    Object.assign(this, { browser, context, page, url });
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  // Loads the page and waits until the program has drawn its screen and rests.
  async start() {
    await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.Module && Module.pcxFrames > 0, null,
                                    { timeout: 30000 });
    await this.measure();
    await this.settle();
  }

  // Where the screen is on the page now.
  async measure() {
    this.rect = await this.page.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return this.rect;
  }

  // The page point at the middle of screen pixel (x, y).
  at(x, y) {
    const r = this.rect;
    return [r.left + (x + 0.5) * r.width / 800, r.top + (y + 0.5) * r.height / 600];
  }

  // Until every queued event is taken and no frame came for quiet ms.
  async settle(quiet = 250, timeout = 10000) {
    const end = Date.now() + timeout;
    let frames = -1, since = Date.now();
    while (Date.now() < end) {
      const [n, queued] = await this.page.evaluate(() => [Module.pcxFrames, Module.pcxEvents.length]);
      if (n !== frames || queued > 0) {
        frames = n;
        since = Date.now();
      } else if (Date.now() - since >= quiet) {
        return;
      }
      await this.page.waitForTimeout(20);
    }
    throw new Failure('the page did not come to rest');
  }

  async move(x, y, steps = 1) { await this.page.mouse.move(...this.at(x, y), { steps }); }

  async click(x, y, button = 'left') {
    await this.move(x, y);
    await this.page.mouse.down({ button });
    await this.page.mouse.up({ button });
  }

  // Down at the first point, a move to each of the others, up at the last.
  async drag(points) {
    await this.move(...points[0]);
    await this.page.mouse.down();
    for (const p of points.slice(1)) await this.move(...p);
    await this.page.mouse.up();
  }

  async menu(k, item) {
    await this.click(...menuTitleAt(k));
    await this.until(async () => (await this.menuShown(k)) ? null : `menu ${k} not open`);
    await this.click(...menuItemAt(k, item));
  }

  async menuShown(k) {
    // The box's black right edge, its bottom edge and the line under item 1.
    const items = [5, 6, 4, 1][k], left = 100 * k, bottom = 44 + 20 * items;
    const px = await this.pixels(left + 90, 44, left + 100, bottom);
    const black = (x, y) => px.get(x, y).every((v) => v === 0);
    return black(left + 100, 54) && black(left + 90, bottom) && black(left + 90, 64);
  }

  // Types a name into the file-name box that is open, and confirms it.
  async enterName(name) {
    await this.until(async () => (await this.textBoxShown()) ? null : 'no text box');
    await this.page.keyboard.type(name);
    await this.page.keyboard.press('Enter');
  }

  // A text box is open: its white field, and the cursor's underscore at
  // index cursor (5 after the file-name box's "Pics\\").
  async textBoxShown(cursor = 5) {
    const [left, top, right, bottom] = TEXT_FIELD;
    const px = await this.pixels(left, top + 1, right, bottom + 1);
    // Above the text's lowest rows; the underscore lies in them.
    const white = [top + 1, top + 9].every((y) => [460, 500, right - 1].every((x) => px.get(x, y).every((v) => v === 255)));
    const x = left + 8 * cursor;
    let underscore = false;
    for (let y = bottom - 7; y <= bottom + 1; ++y)
      for (let i = x; i < x + 8; ++i) underscore ||= px.get(i, y).every((v) => v === 0);
    return white && underscore;
  }

  // The canvas's pixels in a rectangle (bounds included), as RGB by get(x, y).
  async pixels(x1 = 0, y1 = 0, x2 = 799, y2 = 599) {
    const data = await this.page.evaluate(([x, y, w, h]) => {
      const d = document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data;
      let s = '';
      for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
      return btoa(s);
    }, [x1, y1, x2 - x1 + 1, y2 - y1 + 1]);
    return rgbaPicture(Buffer.from(data, 'base64'), x1, y1, x2 - x1 + 1);
  }

  // Retries probe (null when content, else a complaint) until it is content.
  async until(probe, timeout = 10000) {
    const end = Date.now() + timeout;
    let problem = null;
    while (Date.now() < end) {
      problem = await probe();
      if (problem === null) return;
      await this.page.waitForTimeout(30);
    }
    throw new Failure(problem);
  }

  // Until the page has written Pics back to the browser's storage n times.
  async stored(n) {
    await this.page.waitForFunction((n) => Module.pcxStores >= n && !Module.pcxStoring(), n,
                                    { timeout: 10000 });
  }

  async message() { return this.page.textContent('#message'); }

  // Until the page's own message satisfies test (a RegExp); gives it.
  async said(test, timeout = 10000) {
    let text = '';
    await this.until(async () => (test.test(text = await this.message()) ? null : `the page says "${text}"`),
                     timeout);
    return text;
  }

  // Another page of the same browser context (a second tab), started.
  async another() {
    const s = new Session(this.browser, this.context, await this.context.newPage(), this.url);
    await s.start();
    return s;
  }

  // Draws a line (from, to) with the line tool and saves it with Save As
  // under name (answering OK to "Overwrite?" when overwrite); resolves once
  // the page has finished storing it.
  async drawAndSaveAs(name, from, to, overwrite = false) {
    await this.click(...toolAt(6));
    await this.drag([from, to]);
    await this.menu(0, 4);  // File, Save As
    await this.enterName(name);
    if (overwrite) {
      await this.settle();
      await this.click(...DIALOG_OK);
    }
    await this.page.waitForFunction((t) => document.title === t, `${name}.pcx - pcxpaint`, { timeout: 10000 });
    await this.page.waitForFunction(() => !Module.pcxStoring(), null, { timeout: 10000 });
  }

  // The names of the pictures in the page's Pics, sorted.
  async pictureNames() {
    return this.page.evaluate(() => Module.FS.readdir('/home/pcxpaint/Pics').filter((n) => n.endsWith('.pcx')).sort());
  }

  // What the browser's storage holds: the pictures' paths and the recovery
  // copies' [tab, name] keys, read straight from IndexedDB.
  async storage() {
    return this.page.evaluate(async () => {
      const keys = (name, store) => new Promise((resolve, reject) => {
        const open = indexedDB.open(name);
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const db = open.result;
          if (!db.objectStoreNames.contains(store)) return resolve([]);
          const r = db.transaction([store]).objectStore(store).getAllKeys();
          r.onsuccess = () => resolve(r.result);
          r.onerror = () => reject(r.error);
        };
      });
      return { pictures: await keys('/home/pcxpaint/Pics', 'FILE_DATA'),
               copies: await keys('pcxpaint-recovery', 'copies') };
    });
  }
}

function rgbaPicture(bytes, x0, y0, width) {
  return {
    get(x, y) {
      const i = 4 * ((y - y0) * width + (x - x0));
      return [bytes[i], bytes[i + 1], bytes[i + 2]];
    },
  };
}

export function rgbPicture(image) {
  return {
    get(x, y) {
      const i = 3 * (y * image.width + x);
      return [image.rgb[i], image.rgb[i + 1], image.rgb[i + 2]];
    },
  };
}

// The first pixel of box where two pictures differ, leaving out the pointer
// drawn at pointer; null when none does.
export function firstDifference(a, b, [x1, y1, x2, y2], pointer = null) {
  for (let y = y1; y <= y2; ++y)
    for (let x = x1; x <= x2; ++x) {
      if (pointer && x >= pointer[0] && x < pointer[0] + POINTER[0] && y >= pointer[1] &&
          y < pointer[1] + POINTER[1]) continue;
      const p = a.get(x, y), q = b.get(x, y);
      if (p[0] !== q[0] || p[1] !== q[1] || p[2] !== q[2]) return `(${x}, ${y}): ${p} against ${q}`;
    }
  return null;
}

// Writes pictures (name -> picture with get(x, y)) as PPM files into a
// fresh folder, so a failure can be looked at; gives the folder.
export function keepPictures(pictures) {
  const dir = mkdtempSync(join(tmpdir(), 'pcxpaint-web-failure-'));
  for (const [name, picture] of Object.entries(pictures)) {
    const rgb = Buffer.alloc(800 * 600 * 3);
    for (let y = 0; y < 600; ++y)
      for (let x = 0; x < 800; ++x) rgb.set(picture.get(x, y), 3 * (y * 800 + x));
    writeFileSync(join(dir, `${name}.ppm`), Buffer.concat([Buffer.from('P6\n800 600\n255\n'), rgb]));
  }
  return dir;
}

// Runs the native program headless with script lines in a fresh copy of the
// run directory, with files (name -> bytes) put there first; the screen of
// its last "snap" as RGB.
export function headlessScreen(lines, files = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'pcxpaint-web-'));
  try {
    cpSync(process.env.PCXPAINT_RUN_DIR, dir, { recursive: true });
    mkdirSync(join(dir, 'Pics'), { recursive: true });
    for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), bytes);
    writeFileSync(join(dir, 'input.script'), [...lines, 'snap screen.pcx', ''].join('\n'));
    try {
      execFileSync(process.env.PCXPAINT_BIN, [], {
        cwd: dir, env: { ...process.env, PCXPAINT_SCRIPT: join(dir, 'input.script') },
        stdio: 'pipe', timeout: 60000,
      });
    } catch (e) {
      // The script runs out after the snap: that end is expected.
      if (e.status !== 3) throw new Failure(`headless run: ${e.message}`);
    }
    return rgbPicture(readPcxRgb(join(dir, 'screen.pcx')));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// A scratch folder, removed when the test's process ends, however it ends.
const scratch = [];
process.on('exit', () => scratch.forEach((dir) => rmSync(dir, { recursive: true, force: true })));
export function tempDir() {
  const dir = mkdtempSync(join(tmpdir(), 'pcxpaint-web-'));
  scratch.push(dir);
  return dir;
}
