// The game in a desktop browser: the page loads without an error, the menu's first frame
// comes, a player registers by typing, Play opens the shop, the mouse looks with pointer lock.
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

// Records the page's screen wake lock requests and releases.
function recordWakeLocks() {
  window.wakeLocks = [];
  Object.defineProperty(navigator, 'wakeLock', {
    value: {
      request: async () => {
        window.wakeLocks.push('request');
        const lock = new EventTarget();
        window.wakeLock = lock;
        lock.release = async () => {
          window.wakeLocks.push('release');
          lock.dispatchEvent(new Event('release'));
        };
        return lock;
      },
    },
  });
}

// Audio as a phone's browser starts it: suspended until the player's first tap, click or key.
function audioWaitsForAGesture() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...options) {
      super(...options);
      this.suspend();
    }
  };
}

test('registration by typed text, Play, the shop, looking with the locked pointer; sound after the first click; the screen kept on', async () => {
  const { tab, errors } = await h.openGame(context, { beforeLoad: [recordWakeLocks, audioWaitsForAGesture] });
  const fetched = [];
  tab.on('request', (request) => fetched.push(request.url()));
  await h.waitFor(tab, 'scene', '1');
  assert.equal(await tab.$eval('#status', (s) => s.hidden), true, 'the loading line is gone');
  const audio = () => tab.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  assert.equal(await audio(), 'suspended', 'no sound before the player has done anything');

  await h.register(tab, (selector) => click(tab, selector), 'Robin', 'Corner Market');
  assert.equal(await audio(), 'running');
  assert.deepEqual(await tab.evaluate(() => window.wakeLocks), ['request'], 'the game keeps the screen on');
  assert.equal(await h.ask(tab, 'setting storename'), 'Corner Market');
  await h.frames(tab, 10);
  await h.shot(tab, 'web-menu.png');

  await click(tab, 'Canvas/PlayBtn');
  await h.waitFor(tab, 'scene', '2');
  await h.frames(tab, 30);
  await h.shot(tab, 'web-shop.png');

  // A click into the world takes the pointer (pointer lock); then the mouse looks around.
  await tab.mouse.move(640, 600);
  await tab.mouse.down();
  await h.frames(tab, 3);
  await tab.mouse.up();
  await h.frames(tab, 5);
  assert.equal(await tab.evaluate(() => document.pointerLockElement && document.pointerLockElement.id), 'canvas');
  const facing = (await h.pose(tab, 'Player')).yaw;
  for (let step = 1; step <= 10; step++) {
    await tab.mouse.move(640 + 20 * step, 600);
    await h.frames(tab, 1);
  }
  await h.frames(tab, 5);
  const turned = Math.abs((((await h.pose(tab, 'Player')).yaw - facing + 540) % 360) - 180);
  assert.ok(turned > 5, `turned ${turned.toFixed(1)} degrees`);
  assert.deepEqual(await tab.evaluate(() => window.wakeLocks), ['request']);
  // The browser drops the lock with a hidden tab; the page takes it again on the way back.
  await h.setVisibility(tab, 'hidden');
  await tab.evaluate(() => window.wakeLock.release());
  await h.setVisibility(tab, 'visible');
  await h.frames(tab, 5);
  assert.deepEqual(await tab.evaluate(() => window.wakeLocks), ['request', 'release', 'request']);
  assert.deepEqual(fetched.filter((url) => !url.startsWith(context.url)), [], 'nothing from elsewhere');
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
