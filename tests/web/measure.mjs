// Measures the browser build in headless Chromium on the phone-sized screen of the test:
// the time to the first frame and to the main screen of a fresh player, and the frame times of
// a late, crowded battle (a saved game at LEVEL, default 60, played by the bot): the intervals
// between the game's animation frames (the browser gives at most 60 a second), the time each
// frame's callback takes on the page's thread, and game frames per second. Prints the figures;
// asserts nothing.
//
// usage: node measure.mjs [SECONDS of battle, default 30]   (after scripts/web)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { closeStartupAdvert, launch, phone, serve, state, waitForState, webDir } from './harness.mjs';

const seconds = Number(process.argv[2] || 30);
const level = Number(process.env.LEVEL || 60);
const folder = '/measure';

// A saved game at `level` with the tutorials done, as the game's store keeps it.
function savedGame() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrine-measure-'));
  const db = path.join(dir, 'prefs.db');
  const record = JSON.stringify({ gameLevel: level, unlockedGameLevel: level, tutorial: 10, energy: 30 });
  execFileSync('python3', ['-c', `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID")
db.execute("INSERT OR REPLACE INTO prefs VALUES('Tavrine.GameLocalData', 0, ?)", (sys.argv[2],))
db.commit()
`, db, record]);
  const bytes = fs.readFileSync(db);
  fs.rmSync(dir, { recursive: true });
  return [...bytes];
}

// Puts a file where the page's storage (the browser's IndexedDB, one database per mounted
// folder) gives it back to the game's data folder on the next start.
async function plantFile(page, file, bytes) {
  await page.evaluate(async ({ folder, file, bytes }) => {
    await new Promise((resolve, reject) => {
      const open = indexedDB.open(folder, 21);
      open.onupgradeneeded = () => {
        const store = open.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
        tx.objectStore('FILE_DATA').put(
          { timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes) }, `${folder}/${file}`);
        tx.oncomplete = () => { open.result.close(); resolve(); };
        tx.onerror = () => reject(tx.error);
      };
    });
  }, { folder, file, bytes });
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function main() {
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}/tavrine.html`;
  const browser = await launch();
  try {
    // A fresh player: first frame, then the main screen once the start-up advert is closed.
    let context = await phone(browser);
    let page = await context.newPage();
    const t0 = Date.now();
    await page.goto(`${base}?seed=1`);
    await waitForState(page, 'the first frame', (s) => s.frame > 0);
    const firstFrame = Date.now() - t0;
    await closeStartupAdvert(page);
    const mainScreen = Date.now() - t0;
    await context.close();

    // A late battle from a saved game.
    context = await phone(browser);
    page = await context.newPage();
    // Times each animation-frame callback: the game's own work per frame on the page's thread
    // (update, late update and the draw calls), apart from the browser's compositing.
    await page.addInitScript(() => {
      const request = window.requestAnimationFrame.bind(window);
      window.tavrineFrameWork = [];
      window.requestAnimationFrame = (callback) => request((now) => {
        const start = performance.now();
        try {
          callback(now);
        } finally {
          window.tavrineFrameWork.push([start, performance.now() - start]);
        }
      });
    });
    await page.goto(base.replace('tavrine.html', 'no-page')); // the origin's storage, no game running
    await plantFile(page, 'prefs.db', savedGame());
    await page.goto(`${base}?seed=1&autoplay=1&battle=1&data-dir=${folder}`);
    const start = await waitForState(page, 'the battle', (s) => s.state === 'BattleState' && s.battle && s.battle.isRunning);
    await page.waitForTimeout(3000); // past the opening wave
    const before = await state(page);
    await page.evaluate(() => { window.tavrineFrameWork.length = 0; });
    await page.waitForTimeout(seconds * 1000);
    const frames = await page.evaluate(() => window.tavrineFrameWork.slice());
    const after = await state(page);
    const intervals = frames.slice(1).map((f, i) => f[0] - frames[i][0]);
    const work = frames.map((f) => f[1]).sort((a, b) => a - b);
    const sorted = [...intervals].sort((a, b) => a - b);
    const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
    const gameFps = (after.frame - before.frame) / (seconds);
    const viruses = after.battle && after.battle.viruses ? Object.values(after.battle.viruses).reduce((a, b) => a + b, 0) : '?';
    console.log(`time to first frame: ${firstFrame} ms`);
    console.log(`time to main screen (start-up advert closed when its button shows): ${mainScreen} ms`);
    console.log(`battle: level ${start.player ? start.player.gameLevel : level}, ${intervals.length} animation frames over ${seconds} s, viruses on screen at the end: ${viruses}`);
    console.log(`frame interval: mean ${mean.toFixed(1)} ms, median ${percentile(sorted, 50).toFixed(1)}, p95 ${percentile(sorted, 95).toFixed(1)}, p99 ${percentile(sorted, 99).toFixed(1)}, max ${sorted[sorted.length - 1].toFixed(1)}`);
    console.log(`game's work per frame: mean ${(work.reduce((a, b) => a + b, 0) / work.length).toFixed(2)} ms, median ${percentile(work, 50).toFixed(2)}, p95 ${percentile(work, 95).toFixed(2)}, max ${work[work.length - 1].toFixed(1)}`);
    console.log(`game frames per second: ${gameFps.toFixed(1)} (still in battle: ${after.state === 'BattleState'})`);
    await context.close();
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
