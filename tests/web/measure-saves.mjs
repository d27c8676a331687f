// How long a write of the settings store takes to reach IndexedDB in headless chromium, from the
// write to the moment a read of IndexedDB returns it, over the writes of a registration, the
// shop's start and an order of the soda box:
//   node tests/web/measure-saves.mjs
import * as h from './harness.mjs';

const why = h.missing();
if (why) {
  console.log(`cannot measure: ${why}`);
  process.exit(1);
}

const context = await h.start();
try {
  const { tab } = await h.openGame(context);
  await h.waitFor(tab, 'scene', '1');
  // Every write the page is told of, with the store file's time then; a chain of reads of
  // IndexedDB (each after the last) notes when the stored file is at least that new.
  await tab.evaluate(() => {
    const name = Object.keys(IDBFS.dbs)[0];
    const path = name + '/settings.sqlite';
    const db = IDBFS.dbs[name];
    const pending = [];
    window.saveLatencies = [];
    const page = Module.supermarketPage;
    const changed = page.changed;
    page.changed = (flushed) => {
      pending.push({ at: performance.now(), time: FS.stat(path).mtime.getTime() });
      changed(flushed);
    };
    const read = () => {
      const request = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME).get(path);
      request.onsuccess = () => {
        const stored = request.result ? request.result.timestamp.getTime() : -1;
        const now = performance.now();
        while (pending.length > 0 && pending[0].time <= stored) window.saveLatencies.push(now - pending.shift().at);
        read();
      };
    };
    read();
  });
  const click = async (selector) => {
    const at = await h.where(tab, selector);
    await tab.mouse.click(at.x, at.y);
    await h.frames(tab, 3);
  };
  await h.register(tab, click, 'Robin', 'Corner Market');
  await click('Canvas/PlayBtn');
  await h.waitFor(tab, 'scene', '2');
  await h.frames(tab, 3);
  await click('StartMission');
  await tab.evaluate(() => Module.ccall('supermarketCommand', 'string', ['string'], ['goto @Screen_destination']));
  await h.waitFor(tab, 'active Canvas/Screen_panel/MarketApp', 'true');
  await click('Canvas/Screen_panel/MarketApp');
  await h.waitFor(tab, 'active Canvas/Screen_panel/Market_panel/Order_sodacan', 'true');
  await click('Canvas/Screen_panel/Market_panel/Order_sodacan');
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const latencies = (await tab.evaluate(() => window.saveLatencies)).sort((a, b) => a - b);
  const at = (q) => latencies[Math.min(latencies.length - 1, Math.floor(q * latencies.length))].toFixed(0);
  console.log(`write to IndexedDB: median ${at(0.5)} ms, 90th percentile ${at(0.9)} ms, ` +
              `longest ${latencies[latencies.length - 1].toFixed(0)} ms (${latencies.length} writes)`);
} finally {
  await context.stop();
}
