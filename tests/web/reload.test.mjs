// A reload keeps what was flushed: the name, the coins and the stage come back from IndexedDB.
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

test('a reload keeps the name, the coins and the stage', async () => {
  const { tab, errors } = await h.openGame(context);
  const click = async (selector) => {
    const at = await h.where(tab, selector);
    await tab.mouse.click(at.x, at.y);
    await h.frames(tab, 3);
  };
  await h.waitFor(tab, 'scene', '1');
  await h.register(tab, click, 'Robin', 'Corner Market');
  await click('Canvas/PlayBtn');
  await h.waitFor(tab, 'scene', '2');
  const coins = await h.ask(tab, 'coins');
  const stage = await h.ask(tab, 'setting Order_products');
  assert.notEqual(coins, '');

  // Hiding the tab is when a phone's browser may end it: the game saves then.
  await h.setVisibility(tab, 'hidden');
  await new Promise((resolve) => setTimeout(resolve, 500));
  await tab.reload({ waitUntil: 'load' });
  await h.waitFor(tab, 'scene', '1');
  assert.equal(await h.ask(tab, 'setting nameplayer'), 'Robin');
  assert.equal(await h.ask(tab, 'coins'), coins);
  assert.equal(await h.ask(tab, 'setting Order_products'), stage);
  await h.frames(tab, 30);
  assert.equal(await h.ask(tab, 'active Canvas/RegisPnl'), 'false', 'no second registration');
  assert.deepEqual(errors, []);
});
