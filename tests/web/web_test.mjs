// Plays the browser build in headless Chromium on a phone-sized touch screen (390 x 844):
// the page reaches the main screen, a finger drag starts a battle, the bot wins level 1 with
// ?autoplay=1, the progress survives a reload, a missing data file is said on the page, and
// nothing logs an error. Screenshots of the main screen and a battle go to SCREENSHOT_DIR.
//
// usage: node web_test.mjs            (after scripts/web; scripts/web test does both)
// TAVRINE_WEB_DIR: the built page (default build-web), CHROMIUM: the browser (default: chromium
// on the PATH), SCREENSHOT_DIR: where web-main.png and web-battle.png go (default
// build-web/screenshots).
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const webDir = path.resolve(process.env.TAVRINE_WEB_DIR || path.join(root, 'build-web'));
const shotDir = path.resolve(process.env.SCREENSHOT_DIR || path.join(webDir, 'screenshots'));
const viewport = { width: 390, height: 844 };
// Swiftshader draws on the CPU and the suite runs beside other tests: waits are generous, and
// only bound a hang; nothing here measures time.
const long = 240_000;

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error('no chromium on the PATH (scripts/setup-web installs it; CHROMIUM= names another)');
}

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

function serve(dir) {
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
function watchFaults(page, faults, label) {
  page.on('console', (msg) => {
    const text = msg.text();
    if (msg.type() === 'error' || /^\[error\]/.test(text)) faults.push(`${label}: console ${msg.type()}: ${text}`);
    if (process.env.VERBOSE) console.log(`${label}: ${text}`);
  });
  page.on('pageerror', (err) => faults.push(`${label}: uncaught ${err.message}`));
}

// The game's state report: the same JSON as --state-out.
async function state(page) {
  return page.evaluate(() => {
    const report = window.tavrineState;
    if (typeof report !== 'function') return null;
    const text = report();
    return text ? JSON.parse(text) : null;
  });
}

async function waitForState(page, what, test, timeout = long) {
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

const views = (s) => s.views || [];

// UI units (1080 wide, origin bottom-left; a tall screen keeps the width) to page pixels.
function uiToPage(box, x, y) {
  const scale = box.width / 1080;
  return { x: box.x + x * scale, y: box.y + box.height - y * scale };
}

async function canvasBox(page) {
  return page.locator('#canvas').boundingBox();
}

// A finger through the browser's own touch input, as a phone delivers it.
async function touchDrag(page, cdp, points, steps = 12) {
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

async function tap(page, x, y) {
  const box = await canvasBox(page);
  const p = uiToPage(box, x, y);
  await page.touchscreen.tap(p.x, p.y);
}

// The start-up advert of the test network: its close button shows after a countdown in the
// top-right corner; tap there until the advert is gone.
async function closeStartupAdvert(page) {
  const deadline = Date.now() + long;
  while (Date.now() < deadline) {
    const s = await state(page);
    if (s && s.state === 'MainState' && views(s).includes('MainView') && !views(s).includes('TestAdvertView')) return s;
    if (s && views(s).includes('TestAdvertView')) {
      const box = await canvasBox(page);
      const height = (1080 * box.height) / box.width;
      await tap(page, 1080 - 110, height - 110);
    }
    await page.waitForTimeout(500);
  }
  throw new Error(`the main screen was not reached; last state ${JSON.stringify(await state(page))}`);
}

async function main() {
  if (!fs.existsSync(path.join(webDir, 'tavrine.html'))) throw new Error(`${webDir}/tavrine.html is missing: run scripts/web`);
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}/tavrine.html`;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--no-default-browser-check', '--autoplay-policy=no-user-gesture-required',
    ],
  });
  const faults = [];
  const results = [];
  const check = (ok, what) => {
    results.push(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) faults.push(what);
  };
  try {
    const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
    const page = await context.newPage();
    watchFaults(page, faults, 'game');
    const cdp = await context.newCDPSession(page);

    // 1. A fresh player reaches the main screen.
    const started = Date.now();
    await page.goto(`${base}?seed=1`);
    await waitForState(page, 'the first frame', (s) => s.frame > 0);
    const firstFrame = Date.now() - started;
    let s = await closeStartupAdvert(page);
    console.log(`web: first frame after ${firstFrame} ms, main screen after ${Date.now() - started} ms`);
    const box = await canvasBox(page);
    check(box.width === viewport.width && box.height === viewport.height, `the game fills the phone's portrait screen (${box.width} x ${box.height})`);
    const scrolled = await page.evaluate(() => [window.scrollX, window.scrollY, document.documentElement.scrollHeight]);
    check(scrolled[0] === 0 && scrolled[1] === 0 && scrolled[2] <= viewport.height, 'the page itself does not scroll');
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(shotDir, 'web-main.png') });
    const levelBefore = s.player ? s.player.unlockedGameLevel : undefined;

    // 2. A finger dragged across the battle area starts a battle.
    await touchDrag(page, cdp, [[540, 290], [760, 290], [320, 290]]);
    s = await waitForState(page, 'a battle after a touch drag', (t) => views(t).includes('BattleView'), 60_000);
    check(true, 'a touch drag on the main screen starts a battle');
    // Fly about a little so the picture shows a battle under way.
    await touchDrag(page, cdp, [[540, 500], [240, 560], [840, 560], [540, 520]], 20);
    await page.screenshot({ path: path.join(shotDir, 'web-battle.png') });
    const pageScrolled = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport ? window.visualViewport.scale : 1]);
    check(pageScrolled[0] === 0 && pageScrolled[1] === 0 && pageScrolled[2] === 1, 'dragging neither scrolls nor zooms the page');

    // 3. The bot plays level 1 and wins it.
    await page.goto(`${base}?seed=2&autoplay=1`);
    s = await waitForState(page, 'the bot winning level 1',
      (t) => t.battlesWon >= 1 && t.state === 'MainState' && t.player && t.player.unlockedGameLevel >= 2);
    const won = (s.battles || []).find((b) => b.won);
    check(won && won.level === 1, `the bot wins level 1 (${JSON.stringify(won)})`);
    // The first battle is done; leave the bot no time for another before the reload.
    const saved = await waitForState(page, 'the progress saved', (t) => t.saved !== false, 60_000);
    const unlocked = saved.player.unlockedGameLevel;
    const coins = saved.player.coin;
    check(levelBefore === undefined || unlocked > levelBefore, `level 2 is unlocked (${levelBefore} -> ${unlocked})`);
    check(saved.errors === 0, `the game logged no error while playing (${saved.errors})`);

    // 4. A reload keeps the unlocked level and the coins.
    await page.goto(`${base}?seed=3`);
    s = await waitForState(page, 'the state after a reload', (t) => t.player && t.frame > 0);
    check(s.player.unlockedGameLevel === unlocked, `the unlocked level survives a reload (${s.player.unlockedGameLevel})`);
    check(s.player.coin === coins, `the coins survive a reload (${coins} -> ${s.player.coin})`);
    check(s.errors === 0, `the game logged no error after the reload (${s.errors})`);
    await context.close();

    // 5. A data file that cannot be fetched is said on the page, not a blank screen.
    const broken = await browser.newContext({ viewport, hasTouch: true, isMobile: true });
    const brokenPage = await broken.newPage();
    await brokenPage.route('**/tavrine.data', (route) => route.abort());
    await brokenPage.goto(base);
    await brokenPage.waitForFunction(() => window.tavrineLoadError, null, { timeout: 60_000 });
    const shown = await brokenPage.locator('#status').innerText();
    check(/could not be loaded/.test(shown), `a failed download is said on the page ("${shown}")`);
    await broken.close();
  } catch (e) {
    faults.push(e.message);
  } finally {
    await browser.close();
    server.close();
  }
  for (const line of results) console.log(line);
  if (faults.length) {
    console.error('web test failed:\n  ' + [...new Set(faults)].join('\n  '));
    process.exit(1);
  }
  console.log('web test passed');
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
