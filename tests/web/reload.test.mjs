// What the game wrote comes back from IndexedDB: after a reload at any moment (with or without
// the tab hidden first) and after a crash of the whole browser a second later.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

let context;
before(async () => {
  context = await h.start();
});
after(async () => {
  await context.stop();
});

function clicker(tab) {
  return async (selector) => {
    const at = await h.where(tab, selector);
    await tab.mouse.click(at.x, at.y);
    await h.frames(tab, 3);
  };
}

const command = (tab, line) => tab.evaluate((l) => Module.ccall('supermarketCommand', 'string', ['string'], [l]), line);

// Registers, opens the shop and goes to the laptop, whose market screen offers the soda box.
async function toTheLaptop(tab) {
  const click = clicker(tab);
  await h.waitFor(tab, 'scene', '1');
  await h.register(tab, click, 'Robin', 'Corner Market');
  await click('Canvas/PlayBtn');
  await h.waitFor(tab, 'scene', '2');
  await h.frames(tab, 3);
  await click('StartMission');
  assert.equal(await command(tab, 'goto @Screen_destination'), '');
  await h.waitFor(tab, 'active Canvas/Screen_panel/MarketApp', 'true');
  await click('Canvas/Screen_panel/MarketApp');
  await h.waitFor(tab, 'active Canvas/Screen_panel/Market_panel/Order_sodacan', 'true');
  assert.equal(await h.ask(tab, 'coins'), '13');
}

// Pays for the soda box with a click and resolves in the first animation frame that sees the
// order written (the box, then the coins), `afterMs` after which the page reloads itself when
// `reload` (no hidden tab, no other warning).
async function orderTheSodaBox(tab, { reload = false, afterMs = 0 } = {}) {
  const at = await h.where(tab, 'Canvas/Screen_panel/Market_panel/Order_sodacan');
  await tab.mouse.click(at.x, at.y);
  await tab.evaluate((reloadIt, delay) => new Promise((resolve) => {
    const ask = (q) => Module.ccall('supermarketQuery', 'string', ['string'], [q]);
    const check = () => {
      if (ask('setting Ordered_boxes') !== 'w--' || ask('coins') === '13') {
        requestAnimationFrame(check);
        return;
      }
      if (reloadIt) setTimeout(() => location.reload(), delay);
      resolve();
    };
    check();
  }), reload, afterMs);
}

async function expectTheOrderKept(tab) {
  await h.waitFor(tab, 'scene', '1');
  assert.equal(await h.ask(tab, 'setting nameplayer'), 'Robin');
  assert.equal(await h.ask(tab, 'setting Ordered_boxes'), 'w--');
  assert.equal(Number(await h.ask(tab, 'coins')).toFixed(2), '10.89');
}

test('a reload keeps the name, the coins and the stage', async () => {
  const { tab, errors } = await h.openGame(context);
  const click = clicker(tab);
  await h.waitFor(tab, 'scene', '1');
  await h.register(tab, click, 'Robin', 'Corner Market');
  await click('Canvas/PlayBtn');
  await h.waitFor(tab, 'scene', '2');
  // The shop's first frame gives a new player the starting coins.
  const coins = await h.waitFor(tab, 'coins', '13');
  const stage = await h.ask(tab, 'setting Order_products');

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

// 0 ms: the reload comes before the page's own copy, so the page's leaving saves it; 300 ms and
// more: the copy made a moment after the write has it.
for (const afterMs of [0, 300, 1000]) {
  test(`a reload ${afterMs} ms after a paid order, the tab never hidden, keeps the order`, async () => {
    const { tab, errors } = await h.openGame(context);
    await toTheLaptop(tab);
    const reloaded = tab.waitForNavigation({ waitUntil: 'load' });
    await orderTheSodaBox(tab, { reload: true, afterMs });
    await reloaded;
    await expectTheOrderKept(tab);
    assert.deepEqual(errors, []);
  });
}

test('a crash of the browser a second after a paid order keeps the order', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'supermarket-profile-'));
  const crashing = await h.start({ userDataDir: profile });
  try {
    const { tab, errors } = await h.openGame(crashing, { onProfile: true });
    await toTheLaptop(tab);
    await orderTheSodaBox(tab);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.deepEqual(errors, []);
    await crashing.crashAndRestart();
    const reopened = await h.openGame(crashing, { onProfile: true });
    await expectTheOrderKept(reopened.tab);
    assert.deepEqual(reopened.errors, []);
  } finally {
    await crashing.stop();
    rmSync(profile, { recursive: true, force: true });
  }
});
