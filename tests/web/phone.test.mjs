// The game on a phone-sized touch screen: taps press the widgets, and the on-screen joystick
// and look pad work through the browser's touch events, both fingers at once; a hidden tab pauses.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import * as h from './harness.mjs';

const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
// The same phone drawn at one device pixel per CSS pixel, where only the page's handling matters
// (the software renderer of the tests draws a ninth of the pixels).
const phoneAtScale1 = { ...phone, deviceScaleFactor: 1 };

let context;
before(async () => {
  context = await h.start();
});
after(async () => {
  await context.stop();
});

test('taps register and play; the joystick walks and the look pad turns at once; a hidden tab pauses', async () => {
  const { tab, errors } = await h.openGame(context, { viewport: phone });
  const tap = async (selector) => {
    const at = await h.where(tab, selector);
    await tab.touchscreen.tap(at.x, at.y);
    await h.frames(tab, 3);
  };
  await h.waitFor(tab, 'scene', '1');
  await h.register(tab, tap, 'Sam', 'Pocket Shop');
  await tap('Canvas/PlayBtn');
  await h.waitFor(tab, 'scene', '2');
  await h.frames(tab, 30);
  await h.shot(tab, 'web-phone-shop.png');
  // A white button is drawn white (the widgets' atlas holds coverage only: WebGL2 cannot swizzle it).
  const button = await h.where(tab, 'ShowTheWay');
  // Left of its caption: the button is 120 CSS pixels wide on this phone, its caption about 75.
  const white = (await h.colours(tab, { x: button.x - 48, y: button.y })).filter(([r, g, b]) => r > 220 && g > 220 && b > 220);
  assert.ok(white.length > 100, `${white.length} of 144 pixels of the white button are white`);

  const stick = await h.where(tab, '@Joystick');
  const pad = await h.where(tab, '@Lookpad');
  const before = await h.pose(tab, 'Player');
  const touches = (points) => points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 }));
  const cdp = await tab.createCDPSession();
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: touches(points) });
  await send('touchStart', [[stick.x, stick.y]]);
  await send('touchStart', [[stick.x, stick.y], [pad.x, pad.y]]);
  for (let step = 1; step <= 20; step++) {
    await send('touchMove', [[stick.x, stick.y - 2 * step], [pad.x + 3 * step, pad.y]]);
    await h.frames(tab, 2);
  }
  await h.frames(tab, 30);
  const moved = await h.pose(tab, 'Player');
  await send('touchEnd', []);
  await h.frames(tab, 5);

  const walked = Math.hypot(moved.x - before.x, moved.z - before.z);
  const turned = Math.abs(((moved.yaw - before.yaw + 540) % 360) - 180);
  assert.ok(walked > 0.5, `walked ${walked.toFixed(2)} m`);
  assert.ok(turned > 5, `turned ${turned.toFixed(1)} degrees`);

  // Leaving the tab is leaving the app: the shop pauses, and stays paused on the way back.
  assert.equal(await h.ask(tab, 'active Canvas/PausePnl'), 'false');
  await h.setVisibility(tab, 'hidden');
  await h.frames(tab, 5);
  await h.setVisibility(tab, 'visible');
  await h.frames(tab, 5);
  assert.equal(await h.ask(tab, 'active Canvas/PausePnl'), 'true');
  assert.deepEqual(errors, []);
});

test('a tap on a text field gives the page a text entry for the on-screen keyboard, which types into the field', async () => {
  const { tab, errors } = await h.openGame(context, { viewport: phoneAtScale1 });
  const panel = 'Canvas/RegisPnl/Window/';
  const tap = async (selector) => {
    const at = await h.where(tab, selector);
    await tab.touchscreen.tap(at.x, at.y);
    await h.frames(tab, 3);
  };
  const focusedEntry = () => tab.evaluate(() => document.activeElement && document.activeElement.tagName === 'INPUT');
  await h.waitFor(tab, 'active Canvas/RegisPnl', 'true');
  await tap(panel + 'NameInput');
  assert.equal(await focusedEntry(), true, 'a text entry of the page has the focus');
  // Keys typed once each (never a second time through SDL's own keys), a backspace, and a
  // keyboard that rewrites the word it suggests (Sma to Sam).
  await tab.keyboard.type('Sma', { delay: 20 });
  await tab.keyboard.press('Backspace');
  await h.frames(tab, 2);
  assert.equal(await h.ask(tab, `text ${panel}NameInput`), 'Sm');
  await tab.evaluate(() => {
    const entry = document.activeElement;
    entry.value = 'Sam ü';
    entry.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));
  });
  await h.frames(tab, 2);
  assert.equal(await h.ask(tab, `text ${panel}NameInput`), 'Sam ü');
  // Enter ends the edit and closes the keyboard.
  await tab.keyboard.press('Enter');
  await h.frames(tab, 3);
  assert.equal(await focusedEntry(), false, 'the keyboard closed');
  // The next field starts from its own text.
  await tap(panel + 'StoreInput');
  await tab.keyboard.type('Corner', { delay: 20 });
  await h.frames(tab, 2);
  assert.equal(await h.ask(tab, `text ${panel}StoreInput`), 'Corner');
  assert.equal(await h.ask(tab, `text ${panel}NameInput`), 'Sam ü');
  assert.deepEqual(errors, []);
});

test('a phone held upright is asked to turn, and the game plays once it is turned', async () => {
  const upright = { ...phoneAtScale1, width: phone.height, height: phone.width, isLandscape: false };
  const { tab, errors } = await h.openGame(context, { viewport: upright });
  const notice = () => tab.evaluate(() => {
    const turn = document.getElementById('turn');
    return getComputedStyle(turn).display === 'none' ? '' : turn.textContent;
  });
  await h.waitFor(tab, 'scene', '1');
  assert.equal(await notice(), 'Turn your phone sideways to play.');
  await tab.setViewport(phoneAtScale1);
  await h.frames(tab, 5);
  assert.equal(await notice(), '');
  const tap = async (selector) => {
    const at = await h.where(tab, selector);
    await tab.touchscreen.tap(at.x, at.y);
    await h.frames(tab, 3);
  };
  await h.register(tab, tap, 'Ada', 'Upright');
  assert.deepEqual(errors, []);
});

test('the widgets keep clear of a notch on either side, and the canvas draws two pixels per CSS pixel at most', async () => {
  const { tab, errors } = await h.openGame(context, { viewport: phone, args: ['--set', 'ads.fill=0', '--scene', '2'] });
  await h.waitFor(tab, 'scene', '2');
  await h.frames(tab, 10);
  const canvasSize = () => tab.evaluate(() => {
    const canvas = document.getElementById('canvas');
    return [canvas.width, canvas.height];
  });
  assert.deepEqual(await canvasSize(), [phone.width * 2, phone.height * 2]);

  // What the browser reports as env(safe-area-inset-*) under viewport-fit=cover: the page reads it
  // from #insets' padding on every resize, so a test sets that padding and resizes.
  const notch = async (padding) => {
    await tab.evaluate((p) => {
      document.getElementById('insets').style.padding = p;
      window.dispatchEvent(new Event('resize'));
    }, padding);
    await h.frames(tab, 5);
  };
  const coins = await h.where(tab, 'Canvas/CoinsPlate');
  const pause = await h.where(tab, 'Canvas/PauseBtn');
  const stick = await h.where(tab, '@Joystick');
  await notch('0 0 21px 47px'); // top, right, bottom, left: the notch on the left
  const coinsBeside = await h.where(tab, 'Canvas/CoinsPlate');
  assert.ok(Math.abs(coinsBeside.x - coins.x - 47) < 2, `the coins moved ${(coinsBeside.x - coins.x).toFixed(1)} px right`);
  assert.ok((await h.where(tab, '@Joystick')).y < stick.y - 10, 'the stick moved up off the home bar');
  assert.ok(Math.abs((await h.where(tab, 'Canvas/PauseBtn')).x - pause.x) < 1, 'Pause stayed where it was');
  await notch('0 47px 21px 0'); // turned the other way
  const pauseBeside = await h.where(tab, 'Canvas/PauseBtn');
  assert.ok(Math.abs(pause.x - pauseBeside.x - 47) < 2, `Pause moved ${(pause.x - pauseBeside.x).toFixed(1)} px left`);
  assert.ok(Math.abs((await h.where(tab, 'Canvas/CoinsPlate')).x - coins.x) < 1, 'the coins went back');
  assert.deepEqual(await canvasSize(), [phone.width * 2, phone.height * 2]);
  assert.deepEqual(errors, []);
});

test('a drag that starts on a button of the look pad turns the view', async () => {
  const { tab, errors } = await h.openGame(context, { viewport: phoneAtScale1, args: ['--set', 'ads.fill=0', '--scene', '2'] });
  await h.waitFor(tab, 'scene', '2');
  await h.frames(tab, 10);
  const drop = await h.where(tab, 'Canvas/Controls_panel/Drop');
  const before = await h.pose(tab, 'Player');
  const cdp = await tab.createCDPSession();
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 })),
  });
  await send('touchStart', [[drop.x, drop.y]]);
  for (let step = 1; step <= 10; step++) {
    await send('touchMove', [[drop.x - 8 * step, drop.y]]);
    await h.frames(tab, 1);
  }
  await send('touchEnd', []);
  await h.frames(tab, 5);
  const after = await h.pose(tab, 'Player');
  const turned = Math.abs(((after.yaw - before.yaw + 540) % 360) - 180);
  assert.ok(turned > 5, `turned ${turned.toFixed(1)} degrees`);
  assert.deepEqual(errors, []);
});

test('a tap asks for fullscreen again after the player left it; touches the browser cannot cancel raise no console message', async () => {
  const { tab, errors } = await h.openGame(context, { viewport: phoneAtScale1 });
  const messages = [];
  tab.on('console', (message) => {
    // SDL's audio back end plays through a ScriptProcessorNode, which chromium calls deprecated.
    if (message.type() !== 'log' && !message.text().startsWith('The ScriptProcessorNode is deprecated')) {
      messages.push(`${message.type()}: ${message.text()}`);
    }
  });
  await h.waitFor(tab, 'scene', '1');
  const fullscreen = () => tab.evaluate(() => document.fullscreenElement === document.documentElement);
  await tab.touchscreen.tap(422, 40);
  await h.frames(tab, 3);
  assert.equal(await fullscreen(), true, 'the first tap');
  await tab.evaluate(() => document.exitFullscreen());
  await h.frames(tab, 3);
  assert.equal(await fullscreen(), false);
  await tab.touchscreen.tap(422, 40);
  await h.frames(tab, 3);
  assert.equal(await fullscreen(), true, 'a tap after the player left fullscreen');

  // A touch the system takes over (a notification pulled down, a palm) ends with a touchcancel,
  // which the browser sends as not cancelable; the same for touches during a fling.
  const cdp = await tab.createCDPSession();
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
  for (let round = 0; round < 3; round++) {
    await send('touchStart', [[600, 200]]);
    await send('touchStart', [[600, 200], [200, 300]]);
    await send('touchMove', [[560, 210], [210, 290]]);
    await send('touchCancel', []);
    await h.frames(tab, 2);
  }
  await h.frames(tab, 5);
  assert.deepEqual(messages, []);
  assert.deepEqual(errors, []);
});
