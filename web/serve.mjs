// Serves the published site (build/web/site, made by make-site.mjs) on this machine only, as a
// static host should: node serve.mjs FOLDER [PORT] (PORT 0 takes a free port; the address is
// printed on the first line). Only the site's own kinds of file are served, each with its type;
// a .br or .gz file beside one is sent in its place to a browser that takes that encoding;
// hashed names may be kept for a year, the entry page and the worker are revalidated each time.
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { hashedName } from './make-site.mjs';

export const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

export function cachePolicy(path) {
  if (hashedName.test(path)) return 'public, max-age=31536000, immutable';
  return 'no-cache';
}

// The encodings a request accepts, by its Accept-Encoding (a q of 0 refuses one).
function accepted(header) {
  const names = new Set();
  for (const part of (header || '').split(',')) {
    const [name, ...options] = part.trim().toLowerCase().split(';');
    const q = options.map((o) => o.trim()).find((o) => o.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

function fileSize(file) {
  try {
    const stat = statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

// `onResponse({ path, status, encoding, bytes })` is told of each answer (the figures of measure.mjs).
export function serve(folder, port = 0, { onResponse } = {}) {
  const root = normalize(folder + sep);
  const server = createServer((request, response) => {
    const answer = (status, headers, body, info = {}) => {
      response.writeHead(status, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
      if (onResponse) onResponse({ path: request.url, status, encoding: '', bytes: 0, ...info });
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      answer(405, { Allow: 'GET, HEAD', 'Content-Type': 'text/plain' }, 'method not allowed');
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      answer(400, { 'Content-Type': 'text/plain' }, 'bad address');
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(root, path));
    const type = types[extname(file)];
    const stat = file.startsWith(root) && type ? fileSize(file) : null;
    if (!stat) {
      answer(404, { 'Content-Type': 'text/plain' }, 'not found');
      return;
    }
    const headers = {
      'Content-Type': type,
      'Cache-Control': cachePolicy(path),
      'X-Content-Type-Options': 'nosniff',
    };
    let sent = file;
    let encoding = '';
    const offered = accepted(request.headers['accept-encoding']);
    for (const [name, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
      if (fileSize(file + suffix)) {
        headers.Vary = 'Accept-Encoding';
        if (!encoding && offered.has(name)) {
          encoding = name;
          sent = file + suffix;
        }
      }
    }
    if (encoding) headers['Content-Encoding'] = encoding;
    const sentStat = fileSize(sent);
    headers.ETag = `"${sentStat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
    if ((request.headers['if-none-match'] || '').split(',').map((t) => t.trim()).includes(headers.ETag)) {
      answer(304, headers, undefined, { encoding });
      return;
    }
    headers['Content-Length'] = sentStat.size;
    answer(200, headers, readFileSync(sent), { encoding, bytes: sentStat.size });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const server = await serve(process.argv[2], Number(process.argv[3] || 8080));
  console.log(`http://127.0.0.1:${server.address().port}/`);
}
