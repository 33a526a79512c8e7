// The README's picture of the page: a small drawing made in headless
// chromium, the page as a browser shows it. Usage: node screenshot.mjs
// WEB_DIR OUT.png [WIDTHxHEIGHT[@SCALE]] (960x680 by default; a scale above
// 1 is a phone's, with touch)
import { CHROMIUM, Session, serve, swatchAt, toolAt } from './session.mjs';

const { chromium } = await import('playwright-core');
const RECT = 8, ELLIPSE = 9, FILL = 3, LINE = 6, SPRAY = 13;
const steps = (from, to, n = 12) => Array.from({ length: n + 1 }, (_, i) =>
  [Math.round(from[0] + (to[0] - from[0]) * i / n), Math.round(from[1] + (to[1] - from[1]) * i / n)]);

const server = await serve(process.argv[2]);
const browser = await chromium.launch({ executablePath: CHROMIUM, args: ['--no-sandbox'] });
try {
  const [, width, height, scale] = /^(\d+)x(\d+)(?:@([\d.]+))?$/.exec(process.argv[4] || '960x680');
  const phone = Number(scale || 1) > 1;
  const page = await browser.newPage({ viewport: { width: Number(width), height: Number(height) },
                                       deviceScaleFactor: Number(scale || 1), isMobile: phone, hasTouch: phone });
  const s = new Session(browser, null, page, `http://127.0.0.1:${server.address().port}/`);
  await s.start();
  const shape = async (tool, from, to) => {
    await s.click(...toolAt(tool));
    await s.drag(steps(from, to));
  };
  const fill = async (column, row, x, y) => {
    await s.click(...swatchAt(column, row));
    await s.click(...toolAt(FILL));
    await s.click(x, y);
  };
  await shape(RECT, [200, 250], [380, 400]);          // a house
  await fill(2, 1, 290, 320);
  await s.click(...swatchAt(0, 0));
  await shape(ELLIPSE, [560, 90], [660, 180]);        // a sun
  await fill(3, 1, 610, 135);
  await s.click(...swatchAt(4, 1));
  await shape(LINE, [80, 420], [780, 420]);           // the ground
  await s.click(...swatchAt(11, 1));
  await s.click(...toolAt(SPRAY));
  await s.move(420, 110);                             // a cloud, sprayed slowly
  await page.mouse.down();
  for (const p of steps([420, 110], [500, 120], 40)) {
    await s.move(...p);
    await page.waitForTimeout(15);
  }
  await page.mouse.up();
  await s.move(...toolAt(RECT));                      // a tool's help shown
  await s.settle();
  await page.screenshot({ path: process.argv[3] });
} finally {
  await browser.close();
  server.close();
}
