// The figures of docs/performance.md for the page, measured in headless chromium:
//   node tests/web/measure.mjs   (bash scripts/web.sh measure)
// bytes of a first visit as web/serve.mjs sends the published site, time to the menu's first
// frame (also on a slow phone network), the time of a start without the network, the shop's
// frames (the interval between animation frames, and the game's own work in each), and the
// shop's frame interval on a phone at device scale 3 against 1.
import { existsSync, statSync } from 'node:fs';
import { join } from 'node:path';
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

// What the server sends, by path: [{ status, encoding, bytes }].
let sent = [];
const context = await h.start({ onResponse: (answer) => sent.push(answer) });
const seconds = (ms) => (ms / 1000).toFixed(2) + ' s';
// Records, in each page of `tab`, when the game's steps are done (window.supermarketTimes).
async function timed(tab) {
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
}
const address = context.url + '?arg=--set&arg=ads.fill%3D0';
async function menu(tab) {
  await h.waitFor(tab, 'scene', '1', 120);
  await h.frames(tab, 5);
  return tab.evaluate(() => window.supermarketTimes);
}

try {
  // The first visit, from a fresh profile: what is sent, and when the menu is first drawn.
  const tab = await context.browser.newPage();
  await timed(tab);
  await tab.goto(address, { waitUntil: 'load' });
  const start = await menu(tab);
  // The worker's copy of the site comes from what the page has just loaded.
  await tab.evaluate(() => navigator.serviceWorker.ready);
  const firstVisit = sent;
  sent = [];

  const size = (path) => {
    const file = join(h.site, path.split('?')[0].replace(/\/$/, '/index.html'));
    return existsSync(file) ? statSync(file).size : 0;
  };
  let raw = 0;
  let wire = 0;
  let gzip = 0;
  const rows = [];
  for (const { path, status, encoding, bytes } of firstVisit) {
    const gz = size(path + '.gz') || size(path);
    raw += status === 200 ? size(path) : 0;
    wire += bytes;
    gzip += status === 200 ? gz : 0;
    rows.push(`  ${path.split('?')[0].padEnd(36)} ${String(status).padStart(4)} ${(encoding || '-').padEnd(5)} ` +
              `${String(bytes).padStart(9)} ${String(size(path)).padStart(9)}`);
  }

  // A start with the host gone: the worker's copy alone.
  const offlineTab = await context.browser.newPage();
  await timed(offlineTab);
  await offlineTab.setOfflineMode(true);
  const offlineSent = sent.length;
  await offlineTab.goto(address, { waitUntil: 'load' });
  const offline = await menu(offlineTab);
  const offlineRequests = sent.length - offlineSent;
  await offlineTab.close();

  // A first visit on the slow phone network of chromium's developer tools ("Slow 4G": 562.5 ms
  // latency, 1.44 Mbit/s down, 0.675 Mbit/s up), from another fresh profile.
  const slowContext = await context.browser.createBrowserContext();
  const slowTab = await slowContext.newPage();
  await timed(slowTab);
  const cdp = await slowTab.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 562.5, downloadThroughput: (1.6e6 * 0.9) / 8, uploadThroughput: (750e3 * 0.9) / 8,
  });
  await slowTab.goto(address, { waitUntil: 'load', timeout: 120000 });
  const slow = await menu(slowTab);
  await slowContext.close();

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

  console.log('first visit, as web/serve.mjs sends the site to chromium (path, status, encoding, bytes sent, bytes as stored):');
  console.log(rows.join('\n'));
  console.log(`  total ${mb(wire)} sent (${mb(raw)} as stored; ${mb(gzip)} to a browser that takes gzip only), ` +
              `${firstVisit.length} requests`);
  console.log(`menu's first frame: ${seconds(start.menu)} after navigation (code and data loaded and ` +
              `compiled: ${seconds(start.runtime)}; saved data read, game built, window open: ${seconds(start.window)})`);
  console.log(`menu's first frame on "Slow 4G": ${seconds(slow.menu)} after navigation (code and data loaded and ` +
              `compiled: ${seconds(slow.runtime)}; window open: ${seconds(slow.window)})`);
  console.log(`menu's first frame without the network (the worker's copy): ${seconds(offline.menu)} after navigation, ` +
              `${offlineRequests} requests reached the server`);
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
