// The game in a desktop browser: the page loads without an error, the menu's first frame
// comes, a player registers by typing, and Play opens the shop.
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

async function click(tab, selector) {
  const at = await h.where(tab, selector);
  await tab.mouse.click(at.x, at.y);
  await h.frames(tab, 3);
}

test('registration by typed text, Play, the shop; no console error on the way', async () => {
  const { tab, errors } = await h.openGame(context);
  await h.waitFor(tab, 'scene', '1');
  assert.equal(await tab.$eval('#status', (s) => s.hidden), true, 'the loading line is gone');

  await h.register(tab, (selector) => click(tab, selector), 'Robin', 'Corner Market');
  assert.equal(await h.ask(tab, 'setting storename'), 'Corner Market');
  await h.frames(tab, 10);
  await h.shot(tab, 'web-menu.png');

  await click(tab, 'Canvas/PlayBtn');
  await h.waitFor(tab, 'scene', '2');
  await h.frames(tab, 30);
  await h.shot(tab, 'web-shop.png');
  assert.deepEqual(errors, []);
});

test('a browser without WebGL2 gets a page that says so', async () => {
  const tab = await context.browser.newPage();
  await tab.evaluateOnNewDocument(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
    };
  });
  await tab.goto(context.url, { waitUntil: 'load' });
  const text = await tab.$eval('#status', (s) => s.textContent);
  assert.match(text, /needs WebGL 2/);
  assert.equal(await tab.evaluate(() => typeof window.Module === 'undefined' || !window.Module._main), true);
  await tab.close();
});
