// The page's figures for make bench (bench/measure_web.py): in Debian's
// chromium, headless, one round per run: the time from the page's start to
// its first frame and to its settled screen, the browser's CPU at rest (and
// on an empty page), one frame's presentation, the time from a pointer move
// to the frame after it, and the browser's CPU while a rectangle's rubber
// band is dragged (and while the same moves go to an empty page). Prints one
// JSON line.
// Usage: node web_bench.mjs WEB_DIR SCALE
import { readdirSync, readFileSync } from 'node:fs';

import { CHROMIUM, Session, serve, toolAt } from '../tests/web/session.mjs';

const { chromium } = await import(new URL('../tests/web/node_modules/playwright-core/index.mjs',
                                          import.meta.url));
const [dir, scale] = [process.argv[2], Number(process.argv[3] || 1)];
const REST_SECONDS = 4, MOVES = 40, DRAG_MOVES = 400, RECTANGLE = 8;
const VIEWPORTS = { 1: { width: 1000, height: 700 }, 2: { width: 1700, height: 1300 } };

// The CPU seconds of all that a process started (the browser's processes).
function treeCpu(root) {
  const children = new Map(), cpu = new Map();
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      (children.get(f[1]) || children.set(f[1], []).get(f[1])).push(pid);
      cpu.set(pid, (Number(f[11]) + Number(f[12])) / 100);
    } catch { /* ended meanwhile */ }
  }
  let total = -(cpu.get(String(root)) || 0);
  const todo = [String(root)];
  while (todo.length) {
    const pid = todo.pop();
    total += cpu.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return total;
}

// Per cent of one core the browser takes over REST_SECONDS.
async function cpuWhile(page) {
  const before = treeCpu(process.pid), start = Date.now();
  await page.waitForTimeout(REST_SECONDS * 1000);
  return (treeCpu(process.pid) - before) / ((Date.now() - start) / 1000) * 100;
}

// Per cent of one core the browser takes while the pointer, held down,
// moves back and forth DRAG_MOVES times, one move every 8 ms.
async function cpuDragging(page, at) {
  await page.mouse.move(...at(100, 80));
  await page.mouse.down();
  const before = treeCpu(process.pid), start = Date.now();
  for (let i = 0; i < DRAG_MOVES; ++i) {
    await page.mouse.move(...at(200 + (i % 50) * 10, 150 + (i % 30) * 10));
    await page.waitForTimeout(8);
  }
  const cpu = (treeCpu(process.pid) - before) / ((Date.now() - start) / 1000) * 100;
  await page.mouse.up();
  return cpu;
}

const server = await serve(dir);
const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
try {
  const page = await (await browser.newContext({ viewport: VIEWPORTS[scale] })).newPage();
  const s = new Session(browser, null, page, `http://127.0.0.1:${server.address().port}/`);
  await s.start();
  const first = await page.evaluate(() => Module.pcxFirstFrameAt);
  await s.settle(1000);
  const settled = await page.evaluate(() => Module.pcxLastFrameAt);
  await s.move(400, 300);
  await s.settle(1000);
  const cpu = await cpuWhile(page);
  await page.evaluate(() => { Module.pcxLatencies.length = 0; Module.pcxPresentMs.length = 0; });
  for (let i = 0; i < MOVES; ++i) {
    await s.move(200 + 10 * i, 200 + 5 * (i % 9));
    await page.waitForTimeout(50);
  }
  const [latencies, present] = await page.evaluate(() => [Module.pcxLatencies, Module.pcxPresentMs]);
  await s.click(...toolAt(RECTANGLE));
  await s.settle();
  const drag = await cpuDragging(page, (x, y) => s.at(x, y));
  await s.settle();
  // The reference: the same browser showing an empty page.
  await page.goto('about:blank');
  await page.waitForTimeout(1000);
  const blank = await cpuWhile(page);
  const blankDrag = await cpuDragging(page, (x, y) => s.at(x, y));
  console.log(JSON.stringify({ scale, first, settled, cpu, blank, latencies, present, moves: MOVES, drag,
                               blankDrag }));
} finally {
  await browser.close();
  server.close();
}
