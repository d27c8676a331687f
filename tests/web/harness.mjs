// What the browser tests share: the published site of the web build served on this machine, and
// the installed chromium driven by puppeteer-core (which never downloads a browser).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { homedir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { serve } from '../../web/serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const webBuild = process.env.SUPERMARKET_WEB_BUILD || join(root, 'build', 'web');
// What a host publishes (web/make-site.mjs); the tests serve nothing else.
export const site = join(webBuild, 'site');
export const pageSources = join(root, 'web');
const cache = join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'supermarket-web');
// Installed by scripts/web.sh build, outside the checkout.
const toolFolder = join(cache, 'npm-puppeteer-core@22.15.0');

function findChromium() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
  } catch {
    return '';
  }
}

// Why the browser tests cannot run here, or '' when they can.
export function missing() {
  if (!existsSync(join(site, 'index.html'))) return 'no web build (bash scripts/web.sh build)';
  if (!findChromium()) return 'no chromium (bash scripts/web.sh build installs it)';
  if (!existsSync(join(toolFolder, 'node_modules', 'puppeteer-core'))) return 'no puppeteer-core (bash scripts/web.sh build)';
  return '';
}

// `folder` is the site to serve (the build's by default); `onResponse` hears of each answer.
// `userDataDir`: a profile folder of the browser's own (its default context keeps what a page
// stores there on disk, across `crashAndRestart`); without it the browser's profile is temporary.
export async function start({ folder = site, onResponse, userDataDir } = {}) {
  const puppeteer = createRequire(join(toolFolder, 'package.json'))('puppeteer-core');
  const server = await serve(folder, 0, { onResponse });
  const launch = () => puppeteer.launch({
    executablePath: findChromium(),
    headless: 'new',
    userDataDir,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=user-gesture-required'],
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  let serving = true;
  const closeServer = async () => {
    if (!serving) return;
    serving = false;
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
  };
  return {
    browser: await launch(),
    url,
    // The browser crashes, all its processes at once (SIGKILL of its process group, which
    // puppeteer starts on its own: no page or storage process gets to run another line), then
    // starts again on the same profile.
    async crashAndRestart() {
      const chromium = this.browser.process();
      const exited = new Promise((resolve) => chromium.once('exit', resolve));
      process.kill(-chromium.pid, 'SIGKILL');
      await exited;
      this.browser = await launch();
    },
    // The host goes away (the player's phone loses its network), for an offline start.
    closeServer,
    async stop() {
      await this.browser.close();
      await closeServer();
    },
  };
}

// A page of the game that records every console error and uncaught exception. `args` are the
// game's command line; by default no simulated ad fills, so nothing covers the widgets.
// `beforeLoad` functions run in the page before its own scripts. A new page has a profile of its
// own (a first visit, whatever other tests of the file stored), unless `onProfile` asks for a page in
// the browser's own profile; `page` loads the game again there.
export async function openGame(context, { page, onProfile = false, args = ['--set', 'ads.fill=0'], viewport, beforeLoad } = {}) {
  const tab = page || (await (onProfile ? context.browser : await context.browser.createBrowserContext()).newPage());
  const errors = [];
  if (!page) {
    tab.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
    });
    tab.on('pageerror', (error) => errors.push(String(error)));
  }
  for (const script of beforeLoad || []) await tab.evaluateOnNewDocument(script);
  if (viewport) await tab.emulate({ viewport, userAgent: await context.browser.userAgent() });
  else await tab.setViewport({ width: 1280, height: 720 });
  const query = args.map((arg) => 'arg=' + encodeURIComponent(arg)).join('&');
  const started = Date.now();
  await tab.goto(context.url + (query ? '?' + query : ''), { waitUntil: 'load' });
  return { tab, errors, started };
}

// The value of a script query in the running game ("scene", "setting NamePlayer", ...).
export async function ask(tab, query) {
  return tab.evaluate((q) => (window.Module && Module.calledRun ? Module.ccall('supermarketQuery', 'string', ['string'], [q]) : ''), query);
}

// Generous: SwiftShader on a busy machine can take half a minute to build the shop.
export async function waitFor(tab, query, expected, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  let value = '';
  while (Date.now() < until) {
    value = await ask(tab, query);
    if (value === expected) return value;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`${query} stayed ${JSON.stringify(value)}, not ${JSON.stringify(expected)}`);
}

// The page coordinates of a widget's centre, for a click or a tap where a player would make it.
export async function where(tab, selector) {
  const answer = await tab.evaluate((s) => Module.ccall('supermarketWhere', 'string', ['string'], [s]), selector);
  if (!answer) throw new Error(`no widget ${selector} on the screen`);
  const [fx, fy] = answer.split(' ').map(Number);
  const box = await (await tab.$('#canvas')).boundingBox();
  return { x: box.x + fx * box.width, y: box.y + fy * box.height };
}

export async function frames(tab, count) {
  await tab.evaluate((n) => new Promise((resolve) => {
    const next = () => (--n <= 0 ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
}

// Saves a screenshot when SUPERMARKET_WEB_SHOTS names a folder (docs/screenshots for the docs).
export async function shot(tab, name) {
  const folder = process.env.SUPERMARKET_WEB_SHOTS;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await tab.screenshot({ path: join(folder, name) });
}

export async function pose(tab, selector) {
  const answer = await tab.evaluate((s) => Module.ccall('supermarketPose', 'string', ['string'], [s]), selector);
  if (!answer) throw new Error(`no object ${selector}`);
  const [x, y, z, fx, fz] = answer.split(' ').map(Number);
  return { x, y, z, yaw: (Math.atan2(fx, fz) * 180) / Math.PI };
}

// Registers a player through the panel; `press` is how a widget is pressed (a click or a tap).
export async function register(tab, press, name, store) {
  const panel = 'Canvas/RegisPnl/Window/';
  await waitFor(tab, 'active Canvas/RegisPnl', 'true');
  await press(panel + 'NameInput');
  await tab.keyboard.type(name, { delay: 20 });
  await press(panel + 'NameOkBtn');
  await press(panel + 'StoreInput');
  await tab.keyboard.type(store, { delay: 20 });
  await press(panel + 'StoreOkBtn');
  await press(panel + 'Avatar2');
  await press(panel + 'ConfirmBtn');
  await waitFor(tab, 'setting nameplayer', name);
  await waitFor(tab, 'active Canvas/RegisPnl', 'false');
}

// What the browser tells the page when its tab is hidden or shown again.
export async function setVisibility(tab, state) {
  await tab.evaluate((s) => {
    Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
    Object.defineProperty(document, 'hidden', { value: s === 'hidden', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
}

// The colours of a square of the page around a point (CSS pixels), from a screenshot: [[r, g, b], ...].
export async function colours(tab, at, half = 6) {
  const clip = { x: at.x - half, y: at.y - half, width: 2 * half, height: 2 * half };
  return decodePng(await tab.screenshot({ clip, type: 'png' }));
}

// Chromium's screenshots: 8-bit RGB or RGBA, not interlaced.
function decodePng(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = png[25] === 6 ? 4 : 3;
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('ascii', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const data = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = data[y * (stride + 1)];
    const row = Buffer.from(data.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? row[i - channels] : 0;
      const up = previous[i];
      const corner = i >= channels ? previous[i - channels] : 0;
      const paeth = () => {
        const p = left + up - corner;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        return a <= b && a <= c ? left : b <= c ? up : corner;
      };
      const add = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      row[i] = (row[i] + add) & 0xff;
    }
    for (let x = 0; x < width; x++) rows.push([...row.subarray(x * channels, x * channels + 3)]);
    previous = row;
  }
  return rows;
}
