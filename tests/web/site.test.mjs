// The published site: only a player's files, served with the right headers; a start without the
// network once the game has been opened; a new version fetched in the background, announced in
// one line, and run at the next start, never under a game in play.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import { after, before, test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { makeSite } from '../../web/make-site.mjs';
import * as h from './harness.mjs';

let context;
before(async () => {
  context = await h.start();
});
after(async () => {
  await context.stop();
});

const listing = (folder) => readdirSync(folder, { recursive: true })
  .filter((name) => statSync(join(folder, name)).isFile())
  .map((name) => relative(folder, join(folder, name)))
  .sort();
// The published name of a build file: page.js -> page.0123456789.js
const published = (name) => {
  const [base, extension] = [name.slice(0, name.lastIndexOf('.')), name.slice(name.lastIndexOf('.') + 1)];
  return listing(h.site).find((file) => new RegExp(`^${base}\\.[0-9a-f]{10}\\.${extension}$`).test(file));
};

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

test('the site holds only what a player loads, hashed where it changes, with brotli and gzip beside', () => {
  const files = listing(h.site);
  const player = /^(index\.html|sw\.js|(page|load|supermarket|manifest|icons\/icon-192|icons\/icon-512)\.[0-9a-f]{10}\.(js|wasm|data|webmanifest|png))(\.br|\.gz)?$/;
  assert.deepEqual(files.filter((file) => !player.test(file)), [], 'nothing but the player\'s files');
  for (const name of ['page.js', 'load.js', 'supermarket.js', 'supermarket.wasm', 'supermarket.data', 'manifest.webmanifest',
    'icons/icon-192.png', 'icons/icon-512.png']) assert.ok(published(name), name);
  for (const file of files.filter((name) => /\.(html|js|wasm|data|webmanifest)$/.test(name))) {
    const bytes = readFileSync(join(h.site, file));
    assert.deepEqual(brotliDecompressSync(readFileSync(join(h.site, file + '.br'))), bytes, file + '.br');
    assert.deepEqual(gunzipSync(readFileSync(join(h.site, file + '.gz'))), bytes, file + '.gz');
  }
});

test('the server sends each file with its type, encoding and cache policy, and nothing of the build tree', async () => {
  const wasm = published('supermarket.wasm');
  const data = published('supermarket.data');
  const manifest = published('manifest.webmanifest');
  const icon = published('icons/icon-192.png');
  const immutable = 'public, max-age=31536000, immutable';
  const cases = [
    // [path, Accept-Encoding, file on disk, encoding, type, cache policy]
    ['', 'gzip, deflate, br', 'index.html', 'br', 'text/html; charset=utf-8', 'no-cache'],
    ['index.html?arg=--seed&arg=7', 'gzip', 'index.html', 'gzip', 'text/html; charset=utf-8', 'no-cache'],
    ['sw.js', '', 'sw.js', undefined, 'text/javascript; charset=utf-8', 'no-cache'],
    [wasm, 'br;q=0, gzip', wasm, 'gzip', 'application/wasm', immutable],
    [wasm, 'identity', wasm, undefined, 'application/wasm', immutable],
    [data, 'br', data, 'br', 'application/octet-stream', immutable],
    [manifest, 'br', manifest, 'br', 'application/manifest+json', immutable],
    [icon, 'br, gzip', icon, undefined, 'image/png', immutable],
  ];
  for (const [path, accept, file, encoding, type, cache] of cases) {
    const answer = await get(context.url + path, { 'Accept-Encoding': accept });
    assert.equal(answer.status, 200, path);
    assert.equal(answer.headers['content-type'], type, path);
    assert.equal(answer.headers['content-encoding'], encoding, path);
    assert.equal(answer.headers['cache-control'], cache, path);
    const decode = { br: brotliDecompressSync, gzip: gunzipSync }[encoding] || ((bytes) => bytes);
    assert.deepEqual(decode(answer.body), readFileSync(join(h.site, file)), path);
  }
  // The entry page is revalidated, not sent again.
  const first = await get(context.url, { 'Accept-Encoding': 'br' });
  const again = await get(context.url, { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);

  const build = h.webBuild;
  for (const path of ['CMakeCache.txt', 'build.ninja', 'compile_commands.json', 'libgame.a', 'supermarket.wasm',
    'index.html.br', 'icons/', '../CMakeCache.txt', '%2e%2e/CMakeCache.txt', '..%2fbuild.ninja', 'site/index.html']) {
    assert.equal((await get(context.url + path)).status, 404, path);
  }
  assert.ok(readdirSync(build).includes('CMakeCache.txt'), 'the build tree has the files that stay unserved');
});

test('one progress bar counts the code and the data together', async () => {
  const { tab, errors } = await h.openGame(context);
  await h.waitFor(tab, 'scene', '1');
  const size = (name) => statSync(join(h.site, published(name))).size;
  const both = size('supermarket.wasm') + size('supermarket.data');
  assert.deepEqual(await tab.$eval('#progress', (p) => ({ max: p.max, value: p.value })), { max: both, value: both });
  assert.deepEqual(errors, []);
  await tab.close();
});

// Until the page's worker is in use with its build kept whole.
async function offlineCopyKept(tab) {
  return tab.evaluate(async () => {
    const worker = (await navigator.serviceWorker.ready).active;
    if (worker.state === 'activating') await new Promise((resolve) => worker.addEventListener('statechange', resolve));
    return worker.state;
  });
}

test('once opened, the game starts and plays with the host gone', async () => {
  const own = await h.start();
  try {
    const { tab, errors } = await h.openGame(own);
    await h.waitFor(tab, 'scene', '1');
    assert.equal(await offlineCopyKept(tab), 'activated');
    await own.closeServer();
    await tab.setOfflineMode(true);
    await tab.reload({ waitUntil: 'load' });
    await h.waitFor(tab, 'scene', '1', 60);
    const click = async (selector) => {
      const at = await h.where(tab, selector);
      await tab.mouse.click(at.x, at.y);
      await h.frames(tab, 3);
    };
    await h.register(tab, click, 'Robin', 'Corner Market');
    await click('Canvas/PlayBtn');
    await h.waitFor(tab, 'scene', '2');
    assert.deepEqual(errors, []);
  } finally {
    await own.stop();
  }
});

// The same build with one change to its entry page, published over the old site as a host would.
function publishSecondVersion(folder) {
  const work = mkdtempSync(join(tmpdir(), 'supermarket-site-'));
  const page = join(work, 'page');
  cpSync(h.pageSources, page, { recursive: true });
  const index = join(page, 'index.html');
  writeFileSync(index, readFileSync(index, 'utf8').replace('</head>', '<meta name="release" content="second">\n</head>'));
  makeSite({ page, game: h.webBuild, out: join(work, 'site'), compress: false });
  rmSync(folder, { recursive: true });
  renameSync(join(work, 'site'), folder);
  rmSync(work, { recursive: true });
}

// Polls the page (which may start again meanwhile) until `check` holds.
async function until(tab, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await tab.evaluate(check).catch(() => undefined);
    if (value) return value;
    if (Date.now() > end) throw new Error(`the page never had ${check}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

test('a new version is fetched in the background, announced in one line, and runs at the next start, the game in play untouched', async () => {
  const work = mkdtempSync(join(tmpdir(), 'supermarket-host-'));
  const folder = join(work, 'site');
  cpSync(h.site, folder, { recursive: true });
  const own = await h.start({ folder });
  try {
    const { tab, errors } = await h.openGame(own);
    await h.waitFor(tab, 'scene', '1');
    assert.equal(await offlineCopyKept(tab), 'activated');
    // A game in play, and a second start, both under the first version.
    await tab.reload({ waitUntil: 'load' });
    await h.waitFor(tab, 'scene', '1');
    await tab.evaluate(() => {
      window.theSameGame = true;
    });

    publishSecondVersion(folder);
    // The browser looks for a new worker at each start and now and then; here, at once.
    await tab.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
    // (The line stays twelve seconds; its text stays after it.)
    const line = await until(tab, () => document.getElementById('notice').textContent);
    assert.equal(line, 'A new version of the game is ready: it starts the next time you open it.');
    await h.frames(tab, 10);
    assert.equal(await tab.evaluate(() => window.theSameGame && !document.querySelector('meta[name=release]')), true,
                 'the game in play runs on, unchanged');
    assert.equal(await h.ask(tab, 'scene'), '1');

    // A start in a second window runs the new version, while the game in play in the first runs on.
    const second = await tab.browserContext().newPage();
    await second.goto(own.url + '?arg=--set&arg=ads.fill%3D0', { waitUntil: 'load' });
    await h.waitFor(second, 'scene', '1', 60);
    assert.notEqual(await second.evaluate(() => document.querySelector('meta[name=release]')), null);
    assert.equal(await second.$eval('#notice', (notice) => notice.textContent), '');
    await second.close();
    assert.equal(await tab.evaluate(() => window.theSameGame && !document.querySelector('meta[name=release]')), true);

    // So does the next start in the first window; with no other window open, the new version's
    // worker takes over and the old copy goes.
    await tab.reload({ waitUntil: 'load' });
    assert.notEqual(await tab.evaluate(() => document.querySelector('meta[name=release]')), null);
    await h.waitFor(tab, 'scene', '1', 60);
    const version = readFileSync(join(folder, 'sw.js'), 'utf8').match(/"version":"([0-9a-f]+)"/)[1];
    const kept = await until(tab, async () => {
      const names = await caches.keys();
      return names.filter((name) => name !== 'supermarket-newest').length === 1 && names;
    }, 120);
    assert.deepEqual(kept.sort(), ['supermarket-' + version, 'supermarket-newest']);
    assert.equal(await tab.$eval('#notice', (notice) => notice.textContent), '');
    assert.deepEqual(errors, []);
  } finally {
    await own.stop();
    rmSync(work, { recursive: true });
  }
});

test('without service workers (a private window of some browsers) the game plays on', async () => {
  const noWorkers = () => {
    delete Navigator.prototype.serviceWorker;
  };
  const { tab, errors } = await h.openGame(context, { beforeLoad: [noWorkers] });
  await h.waitFor(tab, 'scene', '1');
  assert.equal(await tab.evaluate(() => 'serviceWorker' in navigator), false);
  assert.deepEqual(errors, []);
  await tab.close();
});

test('the manifest keeps the game installable', async () => {
  // A profile of its own, not a private one: the browser offers no install there.
  const tab = await context.browser.newPage();
  await tab.goto(context.url, { waitUntil: 'load' });
  await h.waitFor(tab, 'scene', '1');
  await offlineCopyKept(tab);
  const cdp = await tab.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  await tab.close();
});
