// Makes the folder a static host publishes: only what a player's browser loads, each file that
// changes from build to build named by a hash of its content (so a host may let browsers keep it
// for a year), the entry page and the service worker under fixed names (they are revalidated), and
// beside each compressible file its brotli and gzip forms.
//   node make-site.mjs PAGE_FOLDER GAME_FOLDER SITE_FOLDER
// PAGE_FOLDER holds the page's sources (web/), GAME_FOLDER the build's supermarket.js, .wasm, .data
// and icons/. SITE_FOLDER is emptied first.
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

// The files under fixed names; everything else the site holds carries its hash.
export const entryFiles = ['index.html', 'sw.js'];
// A hashed name: name.0123456789.ext (ten hex digits of the content's SHA-256).
export const hashedName = /\.[0-9a-f]{10}\.[a-z]+$/;
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex');

function hashed(name, bytes) {
  const extension = extname(name);
  return `${name.slice(0, -extension.length)}.${hashOf(bytes).slice(0, 10)}${extension}`;
}

// Each "name" in quotes that names a file of the site becomes its hashed name.
function rename(text, names, required) {
  for (const [name, to] of Object.entries(names)) {
    const quoted = JSON.stringify(name);
    if (required.includes(name) && !text.includes(quoted)) throw new Error(`make-site: no ${quoted} to rename`);
    text = text.split(quoted).join(JSON.stringify(to));
  }
  return text;
}

function fill(text, marker, value, file) {
  if (!text.includes(marker)) throw new Error(`make-site: ${file} has no ${marker}`);
  return text.replace(marker, () => value);
}

// Returns { version, files: { name: { path, size } } } and writes the folder.
export function makeSite({ page, game, out, compress = true }) {
  const written = new Map(); // path in the site -> bytes
  const names = {}; // build name -> hashed name
  const files = {};
  const add = (name, bytes) => {
    const path = hashed(name, bytes);
    names[name] = path;
    files[name] = { path, size: bytes.length };
    written.set(path, bytes);
  };

  for (const icon of ['icons/icon-192.png', 'icons/icon-512.png']) add(icon, readFileSync(join(game, icon)));
  const manifest = rename(readFileSync(join(page, 'manifest.webmanifest'), 'utf8'), names,
                          ['icons/icon-192.png', 'icons/icon-512.png']);
  add('manifest.webmanifest', Buffer.from(manifest));
  for (const name of ['supermarket.js', 'supermarket.wasm', 'supermarket.data']) add(name, readFileSync(join(game, name)));
  for (const name of ['page.js', 'load.js']) add(name, readFileSync(join(page, name)));

  // The page learns the hashed names (and the sizes, for its progress bar) from the entry page.
  const site = JSON.stringify({ files }).replaceAll('<', '\\u003c');
  let index = readFileSync(join(page, 'index.html'), 'utf8');
  index = rename(index, names, ['page.js', 'load.js', 'manifest.webmanifest', 'icons/icon-192.png']);
  index = fill(index, '<script id="site" type="application/json">{}</script>',
               `<script id="site" type="application/json">${site}</script>`, 'index.html');
  written.set('index.html', Buffer.from(index));

  // The build's version covers every file the worker keeps and the worker itself: a change to
  // any of them is a new worker, which the browser then installs beside the old one.
  const precache = ['index.html', ...Object.values(names)].sort();
  const template = readFileSync(join(page, 'sw.js'), 'utf8');
  const version = hashOf(precache.map((path) => `${path}\n`).join('') + index + template).slice(0, 16);
  const worker = fill(template, '/* site */ null',
                      JSON.stringify({ version, files: precache }), 'sw.js');
  written.set('sw.js', Buffer.from(worker));

  rmSync(out, { recursive: true, force: true });
  for (const [path, bytes] of written) {
    const file = join(out, path);
    mkdirSync(dirname(file), { recursive: true });
    writeFileSync(file, bytes);
    if (!compress || !compressible.has(extname(path))) continue;
    const brotli = brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
        [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
      },
    });
    writeFileSync(file + '.br', brotli);
    writeFileSync(file + '.gz', gzipSync(bytes, { level: 9 }));
  }
  return { version, files };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [page, game, out] = process.argv.slice(2);
  if (!out) {
    console.error('usage: node make-site.mjs PAGE_FOLDER GAME_FOLDER SITE_FOLDER');
    process.exit(2);
  }
  const { version } = makeSite({ page, game, out });
  console.log(`make-site: ${out} (version ${version})`);
}
