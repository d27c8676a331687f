'use strict';
// The offline copy of the game: this worker keeps every file of its own build in a cache named by
// the build's version and answers the page from there, so a start needs no network and always
// runs one build whole. A new build's worker is fetched by the browser in the background and fills
// its own cache; it then waits, and takes over only when the page asks at its next start.
const site = /* site */ null; // { version, files }, written in by web/make-site.mjs
const prefix = 'supermarket-';
const cacheName = prefix + site.version;
const scope = new URL(self.registration.scope);
const entryPage = new URL('index.html', scope).href;

self.addEventListener('install', (event) => {
  // The entry page is revalidated (it must be this build's); hashed files may come from the HTTP
  // cache, where the page's own first load has just put them.
  const requests = site.files.map((path) => new Request(new URL(path, scope), { cache: path === 'index.html' ? 'no-cache' : 'default' }));
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(requests)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(prefix) && name !== cacheName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The page asks at its start, before the game runs, and learns on the port it sends whether this
// worker took over; with another window of the game open (a game in play there) it waits on.
self.addEventListener('message', (event) => {
  if (event.data !== 'take over') return;
  const reply = (answer) => event.ports[0] && event.ports[0].postMessage(answer);
  event.waitUntil((async () => {
    const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    if (windows.length > 1) {
      reply('waiting');
      return;
    }
    reply('taken');
    await self.skipWaiting();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope.origin)) return;
  // Any address of the entry page (its query is the game's command line) is the kept entry page.
  const path = new URL(request.url).pathname;
  const entry = request.mode === 'navigate' && (path === scope.pathname || path === scope.pathname + 'index.html');
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(entry ? entryPage : request, { ignoreSearch: entry });
    return kept || fetch(request);
  })());
});
