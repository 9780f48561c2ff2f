// Plays the browser build in headless Chromium on a phone-sized touch screen (390 x 844):
// the page reaches the main screen, a finger drag starts a battle, the bot wins level 1 with
// ?autoplay=1, the progress survives a reload, a missing data file is said on the page, and
// nothing logs an error. Screenshots of the main screen and a battle go to SCREENSHOT_DIR.
//
// usage: node web_test.mjs            (after scripts/web; scripts/web test does both)
// TAVRINE_WEB_DIR: the built page (default build-web), CHROMIUM: the browser (default: chromium
// on the PATH), SCREENSHOT_DIR: where web-main.png and web-battle.png go (default
// build-web/screenshots).
import fs from 'node:fs';
import path from 'node:path';
import {
  canvasBox, closeStartupAdvert, launch, phone, serve, touchDrag, viewport, views,
  waitForState, watchFaults, webDir,
} from './harness.mjs';

const shotDir = path.resolve(process.env.SCREENSHOT_DIR || path.join(webDir, 'screenshots'));

async function main() {
  if (!fs.existsSync(path.join(webDir, 'tavrine.html'))) throw new Error(`${webDir}/tavrine.html is missing: run scripts/web`);
  fs.mkdirSync(shotDir, { recursive: true });
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}/tavrine.html`;
  const browser = await launch();
  const faults = [];
  const results = [];
  const check = (ok, what) => {
    results.push(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
    if (!ok) faults.push(what);
  };
  try {
    const context = await phone(browser);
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
    // Fly about: the finger steers the ship.
    await touchDrag(page, cdp, [[540, 500], [240, 560], [840, 560], [540, 520]], 20);
    const pageScrolled = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport ? window.visualViewport.scale : 1]);
    check(pageScrolled[0] === 0 && pageScrolled[1] === 0 && pageScrolled[2] === 1, 'dragging neither scrolls nor zooms the page');

    // 3. The bot plays level 1 and wins it.
    await page.goto(`${base}?seed=2&autoplay=1`);
    await waitForState(page, 'the bot in a battle under way',
      (t) => t.state === 'BattleState' && t.battle && t.battle.isRunning && t.battle.progress >= 0.3);
    await page.screenshot({ path: path.join(shotDir, 'web-battle.png') });
    s = await waitForState(page, 'the bot winning level 1',
      (t) => t.battlesWon >= 1 && t.state === 'MainState' && t.player && t.player.unlockedGameLevel >= 2);
    const won = (s.battles || []).find((b) => b.won);
    check(won && won.level === 1, `the bot wins level 1 (${JSON.stringify(won)})`);
    // The bot would go on playing: hold the game still, let the last save reach the browser's
    // storage, and take the figures the reload must bring back.
    await page.evaluate(() => Module.pauseMainLoop());
    const saved = await waitForState(page, 'the progress saved', (t) => t.saved === true, 60_000);
    const unlocked = saved.player.unlockedGameLevel;
    const coins = saved.player.coin;
    check(levelBefore === undefined || unlocked > levelBefore, `level 2 is unlocked (${levelBefore} -> ${unlocked})`);
    check(saved.errors === 0, `the game logged no error while playing (${saved.errors})`);

    // 4. A reload keeps the unlocked level and the coins.
    await page.goto(`${base}?seed=3`);
    s = await closeStartupAdvert(page);
    check(s.player.unlockedGameLevel === unlocked, `the unlocked level survives a reload (${s.player.unlockedGameLevel})`);
    check(s.player.coin === coins, `the coins survive a reload (${coins} -> ${s.player.coin})`);
    check(s.errors === 0, `the game logged no error after the reload (${s.errors})`);
    await context.close();

    // 5. On a landscape screen the game is a 9:16 column in the middle.
    const wide = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const widePage = await wide.newPage();
    await widePage.route('**/tavrine.data', (route) => route.abort()); // the page's layout is enough
    await widePage.goto(base);
    const column = await canvasBox(widePage);
    check(Math.abs(column.width - 405) <= 1 && column.height === 720 && Math.abs(column.x + column.width / 2 - 640) <= 1,
      `a landscape screen shows a centred 9:16 column (${JSON.stringify(column)})`);
    await wide.close();

    // 6. A data file that cannot be fetched is said on the page, not a blank screen.
    const broken = await phone(browser);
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
