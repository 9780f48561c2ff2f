// Measures the browser build in headless Chromium on the phone-sized screen of the test:
// the time to the first frame and to the main screen of a fresh player, and the frame times of
// a late, crowded battle (a saved game at LEVEL, default 60, played by the bot). Frame times
// are the intervals between the page's animation frames (the browser draws at most 60 a
// second) and the game frames per second of browser time. Prints a small table; asserts
// nothing.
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
    await page.goto(base.replace('tavrine.html', 'no-page')); // the origin's storage, no game running
    await plantFile(page, 'prefs.db', savedGame());
    await page.goto(`${base}?seed=1&autoplay=1&battle=1&data-dir=${folder}`);
    const start = await waitForState(page, 'the battle', (s) => s.state === 'BattleState' && s.battle && s.battle.isRunning);
    await page.waitForTimeout(3000); // past the opening wave
    const before = await state(page);
    const intervals = await page.evaluate((ms) => new Promise((resolve) => {
      const out = [];
      let last = performance.now();
      const end = last + ms;
      const step = (now) => {
        out.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(step); else resolve(out);
      };
      requestAnimationFrame(step);
    }), seconds * 1000);
    const after = await state(page);
    const sorted = [...intervals].sort((a, b) => a - b);
    const mean = intervals.reduce((a, b) => a + b, 0) / intervals.length;
    const gameFps = (after.frame - before.frame) / (seconds);
    const viruses = after.battle && after.battle.viruses ? Object.values(after.battle.viruses).reduce((a, b) => a + b, 0) : '?';
    console.log(`time to first frame: ${firstFrame} ms`);
    console.log(`time to main screen (start-up advert closed when its button shows): ${mainScreen} ms`);
    console.log(`battle: level ${start.player ? start.player.gameLevel : level}, ${intervals.length} animation frames over ${seconds} s, viruses on screen at the end: ${viruses}`);
    console.log(`frame interval: mean ${mean.toFixed(1)} ms, median ${percentile(sorted, 50).toFixed(1)}, p95 ${percentile(sorted, 95).toFixed(1)}, p99 ${percentile(sorted, 99).toFixed(1)}, max ${sorted[sorted.length - 1].toFixed(1)}`);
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
