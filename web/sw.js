'use strict';
// The offline copy of the game: this worker keeps every file of its own build in a cache named by
// the build's version and answers the page from the caches, so a start needs no network and
// always runs one build whole. A new build's worker is fetched by the browser in the background
// and fills its own cache; from then on each start (a navigation to the entry page) gets the new
// build's entry page, and so the new build, while a game already in play runs on untouched.
const site = /* site */ null; // { version, files }, written in by web/make-site.mjs
const prefix = 'supermarket-';
const cacheName = prefix + site.version;
// Names the cache of the newest build whose copy is whole.
const newestName = prefix + 'newest';
const scope = new URL(self.registration.scope);
const entryPage = new URL('index.html', scope).href;
const newestKey = new URL('newest-build', scope).href;

self.addEventListener('install', (event) => {
  // The entry page is revalidated (it must be this build's); hashed files may come from the HTTP
  // cache, where the page's own first load has just put them.
  const requests = site.files.map((path) => new Request(new URL(path, scope), { cache: path === 'index.html' ? 'no-cache' : 'default' }));
  event.waitUntil((async () => {
    await (await caches.open(cacheName)).addAll(requests);
    await (await caches.open(newestName)).put(newestKey, new Response(cacheName));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(prefix) && name !== cacheName && name !== newestName) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The cache whose entry page a start gets: a new build's once its copy is whole (it is then the
// waiting worker's), else this worker's own.
async function startingBuild() {
  if (!self.registration.waiting) return cacheName;
  const newest = await (await caches.open(newestName)).match(newestKey);
  const name = newest ? await newest.text() : cacheName;
  return (await caches.has(name)) ? name : cacheName;
}

// A page that has started under a new build asks that build's worker to take over. With no other
// window of the game open it does (and drops the old copy); with one open, it waits until that
// window has gone, leaving the game in play there its own build's worker.
self.addEventListener('message', (event) => {
  if (event.data !== 'take over') return;
  event.waitUntil((async () => {
    const windows = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
    if (windows.length <= 1) await self.skipWaiting();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(scope.origin)) return;
  // Any address of the entry page (its query is the game's command line) is the kept entry page.
  const path = new URL(request.url).pathname;
  const entry = request.mode === 'navigate' && (path === scope.pathname || path === scope.pathname + 'index.html');
  event.respondWith((async () => {
    let kept;
    if (entry) {
      const name = await startingBuild();
      kept = await (await caches.open(name)).match(entryPage);
    } else {
      // Hashed names are unique across builds: the file is the same in whichever copy holds it.
      kept = await caches.match(request);
    }
    return kept || fetch(request);
  })());
});
