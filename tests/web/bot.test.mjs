// The bot of --autoplay --by-hand plays a whole batch in the page with touch events through SDL's
// event queue, and the page then keeps what it played.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

let context;
before(async () => {
  context = await h.start();
});
after(async () => {
  await context.stop();
});

test('the bot by hand plays a batch in the page', async () => {
  const tab = await context.browser.newPage();
  const lines = [];
  const errors = [];
  tab.on('console', (message) => (message.type() === 'error' ? errors : lines).push(message.text()));
  tab.on('pageerror', (error) => errors.push(String(error)));
  await tab.setViewport({ width: 1280, height: 720 });
  const args = ['--autoplay', '--by-hand', 'touch', '--batches', '1'];
  await tab.goto(context.url + '?' + args.map((a) => 'arg=' + encodeURIComponent(a)).join('&'), { waitUntil: 'load' });
  const until = Date.now() + 120000;
  while (!lines.some((line) => line.startsWith('autoplay: finished')) && Date.now() < until)
    await new Promise((resolve) => setTimeout(resolve, 200));
  assert.ok(lines.includes('autoplay: finished with 0'), lines.slice(-5).join('\n'));
  assert.ok(lines.some((line) => /^summary: .*batches 1/.test(line)), lines.slice(-5).join('\n'));
  await h.waitFor(tab, 'setting nameplayer', 'Robin');
  assert.deepEqual(errors, []);
});
