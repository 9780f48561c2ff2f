// What the browser tests and measurements share: a static server for build-web/, Debian's
// chromium on a phone-sized touch screen, the game's state report, and a finger.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const webDir = path.resolve(process.env.TAVRINE_WEB_DIR || path.join(root, 'build-web'));
export const viewport = { width: 390, height: 844 };
// Swiftshader draws on the CPU and the suite runs beside other tests: waits are generous, and
// only bound a hang; nothing here measures time.
export const long = 240_000;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on the PATH (scripts/setup-web installs it; CHROMIUM= names another)');
}

// Debian's chromium, headless, drawing WebGL on the CPU, with nothing reaching out to the network.
export async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
    ],
  });
}

// A phone: 390 x 844 CSS pixels, touch, mobile viewport rules.
export async function phone(browser) {
  return browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
}

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

export function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = path.join(dir, path.normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, ''));
    if (!file.startsWith(dir) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Everything a page says that counts as a fault: console errors, uncaught exceptions, and the
// game's own error lines (its log goes to the console through the page's printErr).
export function watchFaults(page, faults, label) {
  page.on('console', (msg) => {
    const text = msg.text();
    // A sound the package lost or cannot decode is only a warning to the game, but a fault of
    // the build.
    if (msg.type() === 'error' || /^\[error\]/.test(text) || /^\[warning\] Sound clip/.test(text)) {
      faults.push(`${label}: console ${msg.type()}: ${text}`);
    }
    if (process.env.VERBOSE) console.log(`${label}: ${text}`);
  });
  page.on('pageerror', (err) => faults.push(`${label}: uncaught ${err.message}`));
}

// The game's state report: the same JSON as --state-out.
export async function state(page) {
  return page.evaluate(() => {
    const report = window.tavrineState;
    if (typeof report !== 'function') return null;
    const text = report();
    return text ? JSON.parse(text) : null;
  });
}

export async function waitForState(page, what, test, timeout = long) {
  const deadline = Date.now() + timeout;
  let last = null;
  while (Date.now() < deadline) {
    const failure = await page.evaluate(() => window.tavrineLoadError || null);
    if (failure) throw new Error(`${what}: the page says it could not load: ${failure}`);
    last = await state(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(250);
  }
  throw new Error(`${what}: not reached; last state ${JSON.stringify(last)}`);
}

export const views = (s) => s.views || [];

// UI units (1080 wide, origin bottom-left; a tall screen keeps the width) to page pixels.
export function uiToPage(box, x, y) {
  const scale = box.width / 1080;
  return { x: box.x + x * scale, y: box.y + box.height - y * scale };
}

export async function canvasBox(page) {
  return page.locator('#canvas').boundingBox();
}

// A finger through the browser's own touch input, as a phone delivers it.
export async function touchDrag(page, cdp, points, steps = 12) {
  const box = await canvasBox(page);
  const at = points.map(([x, y]) => uiToPage(box, x, y));
  const send = (type, p) =>
    cdp.send('Input.dispatchTouchEvent', { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
  await send('touchStart', at[0]);
  for (let i = 1; i < at.length; ++i) {
    for (let s = 1; s <= steps; ++s) {
      const t = s / steps;
      await send('touchMove', {
        x: at[i - 1].x + (at[i].x - at[i - 1].x) * t,
        y: at[i - 1].y + (at[i].y - at[i - 1].y) * t,
      });
      await page.waitForTimeout(16);
    }
  }
  await send('touchEnd');
}

export async function tap(page, x, y) {
  const box = await canvasBox(page);
  const p = uiToPage(box, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// The start-up advert of the test network shows over the loading screen of a returning player
// (the state report lists no view then); its close button appears after a countdown in the
// top-right corner. Until the main screen is up, tap there, as a player would.
export async function closeStartupAdvert(page) {
  const deadline = Date.now() + long;
  while (Date.now() < deadline) {
    const s = await state(page);
    if (s && s.state === 'MainState' && views(s).includes('MainView') && !views(s).includes('TestAdvertView')) return s;
    if (s && s.frame > 0 && (s.state !== 'MainState' || views(s).includes('TestAdvertView'))) {
      const box = await canvasBox(page);
      const height = (1080 * box.height) / box.width;
      await tap(page, 1080 - 110, height - 110);
    }
    await page.waitForTimeout(500);
  }
  throw new Error(`the main screen was not reached; last state ${JSON.stringify(await state(page))}`);
}

