'use strict';
// Fetches the game into the Module page.js made: the code (compiled while it streams in) and the
// data at once, under one progress bar; then starts it. Once the game has started, a service
// worker keeps the site for starts without a network, and the page says in one line when a new
// version has been fetched for the next start.
(function () {
  if (!window.Module) return; // page.js found no WebGL2 and said so
  const page = Module.supermarketPage;
  // The site's files under their published names, with their sizes (written into index.html by
  // web/make-site.mjs).
  const files = JSON.parse(document.getElementById('site').textContent).files || {};
  const published = (name) => (files[name] ? files[name].path : name);

  const progress = document.getElementById('progress');
  const downloads = ['supermarket.wasm', 'supermarket.data'];
  const total = downloads.reduce((sum, name) => sum + (files[name] ? files[name].size : 0), 0);
  let received = 0;
  if (total > 0) progress.max = total;
  else progress.removeAttribute('value'); // sizes unknown: a bar that only says "busy"
  const count = (bytes) => {
    received += bytes;
    if (total > 0) progress.value = Math.min(received, total);
  };

  // A response whose bytes, as the page reads them (after the transfer's compression), move the bar.
  function counted(response) {
    if (!response.ok) throw new Error(`${response.url} answered ${response.status}`);
    if (!response.body) return response;
    const reader = response.body.getReader();
    const body = new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          controller.close();
          return;
        }
        count(value.byteLength);
        controller.enqueue(value);
      },
      cancel: (reason) => reader.cancel(reason),
    });
    return new Response(body, { headers: response.headers });
  }
  const download = (name) => fetch(published(name), { credentials: 'same-origin' }).then(counted);

  // Fetches the code and the data at once; the game's script runs once the data is in (it asks
  // for the data as it starts).
  function load() {
    const code = download('supermarket.wasm').then((response) => {
      const streams = WebAssembly.compileStreaming && /^application\/wasm\b/.test(response.headers.get('Content-Type') || '');
      return streams ? WebAssembly.compileStreaming(response) : response.arrayBuffer().then((b) => WebAssembly.compile(b));
    });
    const data = download('supermarket.data').then((response) => response.arrayBuffer());
    const failed = (error) => {
      page.show('The game could not load its files (' + error.message + '). Check the connection, then reload the page.');
      throw error;
    };

    let dataBytes = null;
    Object.assign(Module, {
      // The names the game's script asks for are the published ones.
      locateFile: (path, folder) => folder + published(path),
      instantiateWasm(imports, receive) {
        code.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
          .catch(failed);
        return {};
      },
      // The data package, fetched above, is handed over when the game's script asks for it.
      getPreloadedPackage: () => {
        const bytes = dataBytes;
        dataBytes = null;
        return bytes;
      },
    });

    const script = data.then((bytes) => {
      dataBytes = bytes;
      const game = document.createElement('script');
      game.src = published('supermarket.js');
      document.body.appendChild(game);
    }, failed);
    return Promise.all([code, script]);
  }


  load().catch(() => {});

  // --- the offline copy and updates ---
  // A browser without service workers (a private window of some browsers, a page served neither
  // over HTTPS nor from this machine) plays on and needs the network at each start.
  if (!('serviceWorker' in navigator)) return;
  const workers = navigator.serviceWorker;
  // The line shows over the top of the game for twelve seconds, and then leaves the HUD alone.
  const notice = document.getElementById('notice');
  const updateReady = () => {
    if (notice.textContent) return;
    notice.textContent = 'A new version of the game is ready: it starts the next time you open it.';
    notice.hidden = false;
    setTimeout(() => {
      notice.hidden = true;
    }, 12000);
  };
  // Registered once the game has started, so that the worker's own copy competes neither with the
  // game's files nor with its start (on a slow network the start took seconds longer beside it).
  const started = page.started;
  page.started = () => {
    started();
    keepOffline();
  };

  // The browser looks for a new version at each start (and now and then while the game runs);
  // the first worker of a first visit is no new version.
  function keepOffline() {
    const watch = (worker) => {
      if (!worker || !workers.controller) return;
      if (worker.state === 'installed') updateReady();
      else worker.addEventListener('statechange', () => worker.state === 'installed' && updateReady());
    };
    workers.register('sw.js').then((registration) => {
      // A waiting worker's build is the one this start got (the worker in use hands a start the
      // newest whole copy): it may take over now.
      if (registration.waiting) registration.waiting.postMessage('take over');
      watch(registration.installing);
      registration.addEventListener('updatefound', () => watch(registration.installing));
    }).catch((error) => console.warn('supermarket: no offline copy of the game', error));
  }
})();
