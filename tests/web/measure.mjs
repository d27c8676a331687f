// The figures of docs/performance.md for the page, measured in headless chromium:
//   node tests/web/measure.mjs   (bash scripts/web.sh measure)
// bytes of a first visit as a static server sends them (gzip and brotli), time to the menu's
// first frame, and the shop's frames (the interval between animation frames, and the game's
// own work in each), and the shop's frame interval on a phone at device scale 3 against 1.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import * as h from './harness.mjs';

const why = h.missing();
if (why) {
  console.log(`cannot measure: ${why}`);
  process.exit(1);
}
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

const context = await h.start();
try {
  // The first visit, from a fresh profile: what is fetched, and when the menu is first drawn.
  const tab = await context.browser.newPage();
  const fetched = new Set();
  tab.on('request', (request) => fetched.add(new URL(request.url()).pathname));
  await tab.evaluateOnNewDocument(() => {
    // Called before each of the game's frames: the first frame of the menu scene is drawn by the
    // iteration after the one that loaded it, so the time is taken when the next one begins.
    window.supermarketTimes = { frameWork: [] };
    let begun = 0;
    window.Module = undefined;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      set(module) {
        module.preMainLoop = () => {
          begun = performance.now();
          const times = window.supermarketTimes;
          if (times.menu === undefined && times.menuSeen) times.menu = begun;
          if (times.menu === undefined && module.ccall('supermarketQuery', 'string', ['string'], ['scene']) === '1')
            times.menuSeen = true;
        };
        module.postMainLoop = () => window.supermarketTimes.frameWork.push(performance.now() - begun);
        module.onRuntimeInitialized = () => {
          window.supermarketTimes.runtime = performance.now();
        };
        const started = module.supermarketPage.started;
        module.supermarketPage.started = () => {
          window.supermarketTimes.window = performance.now();
          started();
        };
        Object.defineProperty(window, 'Module', { value: module, writable: true, configurable: true });
      },
    });
  });
  await tab.setViewport({ width: 1280, height: 720 });
  await tab.goto(context.url + '?arg=--set&arg=ads.fill%3D0', { waitUntil: 'load' });
  await h.waitFor(tab, 'scene', '1');
  await h.frames(tab, 5);
  const start = await tab.evaluate(() => window.supermarketTimes);

  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  const rows = [];
  for (const path of [...fetched].sort()) {
    const bytes = readFileSync(join(h.webBuild, path === '/' ? 'index.html' : path));
    const g = gzipSync(bytes, { level: 9 }).length;
    const b = brotliCompressSync(bytes).length;
    raw += bytes.length;
    gzip += g;
    brotli += b;
    rows.push(`  ${path.padEnd(24)} ${String(bytes.length).padStart(9)} ${String(g).padStart(9)} ${String(b).padStart(9)}`);
  }

  // The shop: a registered player presses Play, then stands in the shop for 300 frames.
  const click = async (selector) => {
    const at = await h.where(tab, selector);
    await tab.mouse.click(at.x, at.y);
    await h.frames(tab, 3);
  };
  await h.register(tab, click, 'Robin', 'Corner Market');
  await click('Canvas/PlayBtn');
  await h.waitFor(tab, 'scene', '2');
  await h.frames(tab, 60);
  const intervals = await tab.evaluate(() => new Promise((resolve) => {
    const times = [];
    const next = (now) => {
      times.push(now);
      if (times.length > 300) resolve(times.slice(1).map((t, i) => t - times[i]));
      else requestAnimationFrame(next);
    };
    requestAnimationFrame(next);
    window.supermarketTimes.frameWork = [];
  }));
  const work = await tab.evaluate(() => window.supermarketTimes.frameWork);

  console.log('first visit (bytes: as stored, gzip -9, brotli 11):');
  console.log(rows.join('\n'));
  console.log(`  total ${mb(raw)} raw, ${mb(gzip)} gzip, ${mb(brotli)} brotli`);
  const seconds = (ms) => (ms / 1000).toFixed(2) + ' s';
  console.log(`menu's first frame: ${seconds(start.menu)} after navigation (code and data loaded and ` +
              `compiled: ${seconds(start.runtime)}; saved data read, game built, window open: ${seconds(start.window)})`);
  console.log(`shop: median frame interval ${median(intervals).toFixed(1)} ms, ` +
              `median game work per frame ${median(work).toFixed(1)} ms (${work.length} frames)`);

  // A phone held sideways (844 x 390 CSS pixels) at device scale 3 and at 1, one after the other
  // in the same run: the canvas of the first is capped at two pixels per CSS pixel.
  for (const deviceScaleFactor of [3, 1]) {
    const viewport = { width: 844, height: 390, deviceScaleFactor, isMobile: true, hasTouch: true, isLandscape: true };
    const phone = (await h.openGame(context, { viewport, args: ['--set', 'ads.fill=0', '--scene', '2'] })).tab;
    await h.waitFor(phone, 'scene', '2');
    await h.frames(phone, 60);
    const canvas = await phone.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    const phoneIntervals = await phone.evaluate(() => new Promise((resolve) => {
      const times = [];
      const next = (now) => {
        times.push(now);
        if (times.length > 300) resolve(times.slice(1).map((t, i) => t - times[i]));
        else requestAnimationFrame(next);
      };
      requestAnimationFrame(next);
    }));
    console.log(`phone 844 x 390 at device scale ${deviceScaleFactor} (canvas ${canvas.join(' x ')}): ` +
                `median frame interval ${median(phoneIntervals).toFixed(1)} ms`);
    await phone.close();
  }
} finally {
  await context.stop();
}
