'use strict';
// The page around the game: the WebGL2 check, the data folder on IndexedDB, the screen wake lock,
// fullscreen and landscape from a tap on a phone, the on-screen keyboard, and the tab's life
// cycle. load.js then fetches the game into the Module made here.
(function () {
  const status = document.getElementById('status');
  const canvas = document.getElementById('canvas');
  const show = (text) => {
    document.getElementById('status-text').textContent = text;
    document.getElementById('progress').hidden = true;
    status.hidden = false;
  };

  if (!document.createElement('canvas').getContext('webgl2')) {
    show('This game needs WebGL 2, which this browser does not offer or has turned off. ' +
         'Open it in a current Chrome, Edge, Firefox or Safari with hardware acceleration on.');
    return;
  }

  let started = false;

  // The game's data folder lives in memory (IDBFS). Each write of the settings store tells the page
  // (changed), which copies the folder's changed files to IndexedDB a moment later, so that the
  // writes of one moment go together: one copy at a time, and one more after it for the writes
  // that came during it. A copy is one IndexedDB transaction, made in a task of its own between
  // two frames, when no SQLite transaction is open: it lands whole or not at all. The browser
  // commits it to the disk's cache ('relaxed', which a crash of the browser keeps); after a flush
  // of the store it waits for the disk itself ('strict', which power loss keeps), as a flush does
  // on the desktop. Leaving the page copies at once (saveNow). See docs/web.md for what a crash
  // can lose.
  const copyDelayMs = 100;
  let dataMount = null;
  const copied = {}; // what IndexedDB holds: each path's modification time (ms)
  let copying = false;
  let copyAgain = false;
  let copyStrict = false;
  const relaxedPaths = new Set(); // copied relaxed since the last strict copy
  let copyTimer = 0;
  let copyWarned = false;

  function copyEnded(error) {
    copying = false;
    if (error && !copyWarned) console.warn('supermarket: this browser did not keep the progress', error);
    if (error) copyWarned = true;
    if (copyAgain) changed();
  }

  function copyFolder() {
    const local = {};
    IDBFS.getLocalSet(dataMount, (error, set) => {
      if (error) throw error;
      Object.assign(local, set.entries);
    });
    const now = Date.now();
    // A strict copy writes again what relaxed ones wrote before it, so that what they left in the
    // disk's cache is on the disk too.
    const strict = copyStrict;
    const changedPaths = Object.keys(local).filter((path) =>
      local[path].timestamp.getTime() !== copied[path] || (strict && relaxedPaths.has(path)));
    const gone = Object.keys(copied).filter((path) => !(path in local));
    if (changedPaths.length === 0 && gone.length === 0) return false;
    const db = IDBFS.dbs[dataMount.mountpoint];
    if (!db) throw new Error('IndexedDB is not open');
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite', { durability: strict ? 'strict' : 'relaxed' });
    copyStrict = false;
    const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
    const times = {};
    try {
      for (const path of changedPaths) {
        IDBFS.loadLocalEntry(path, (error, entry) => {
          if (error) throw error;
          files.put(entry, path);
          // A file written within this millisecond may be written again in it, with the same
          // time: it counts as not copied, so that such a write is copied too.
          const time = entry.timestamp.getTime();
          times[path] = time < now ? time : NaN;
        });
      }
      for (const path of gone) files.delete(path);
    } catch (error) {
      transaction.abort(); // never a part of the folder
      throw error;
    }
    transaction.oncomplete = () => {
      Object.assign(copied, times);
      for (const path of gone) delete copied[path];
      for (const path of changedPaths) {
        if (strict) relaxedPaths.delete(path);
        else relaxedPaths.add(path);
      }
      for (const path of gone) relaxedPaths.delete(path);
      copyEnded(null);
    };
    transaction.onabort = () => copyEnded(transaction.error);
    // Sent now, not at the end of this task: the page may be going.
    if (transaction.commit) transaction.commit();
    return true;
  }

  function copyNow() {
    clearTimeout(copyTimer);
    copyTimer = 0;
    copyAgain = false;
    if (!dataMount) return;
    try {
      if (copyFolder()) copying = true;
    } catch (error) {
      copyEnded(error);
    }
  }

  function changed(flushed) {
    if (flushed) copyStrict = true;
    if (copying) copyAgain = true;
    else if (!copyTimer) copyTimer = setTimeout(copyNow, copyDelayMs);
  }

  // The tab is hidden or the page is going: the store writes what it kept in memory, and the copy
  // starts at once, beside one that may be running (IndexedDB commits them in order).
  function saveNow() {
    if (!started) return;
    Module._supermarketHidden();
    copyNow();
  }

  function mount(folder) {
    FS.mkdirTree(folder);
    const mounted = FS.mount(IDBFS, {}, folder).mount;
    FS.syncfs(true, (error) => {
      // Without IndexedDB (some private windows) the game still plays; it only forgets.
      if (error) console.warn('supermarket: no saved progress could be read', error);
      dataMount = mounted;
      // The files just read are what IndexedDB holds (with its times); after a failed read, nothing.
      IDBFS.getLocalSet(dataMount, (localError, set) => {
        if (error || localError) return;
        for (const path in set.entries) copied[path] = set.entries[path].timestamp.getTime();
      });
      started = true;
      Module._supermarketDataReady();
    });
  }

  // A screen wake lock while the game asks the screen to stay on; browsers release it when the
  // tab is hidden, so it is taken again when the tab comes back.
  let wantAwake = false;
  let wakeLock = null;
  async function keepAwake(awake) {
    wantAwake = awake;
    if (!('wakeLock' in navigator)) return;
    if (!awake) {
      if (wakeLock) wakeLock.release();
      wakeLock = null;
      return;
    }
    if (wakeLock || document.visibilityState !== 'visible') return;
    try {
      const lock = await navigator.wakeLock.request('screen');
      if (!wantAwake) {
        lock.release();
        return;
      }
      wakeLock = lock;
      lock.addEventListener('release', () => {
        if (wakeLock === lock) wakeLock = null;
      });
    } catch (error) {
      // Refused (a battery saver, no permission): the screen sleeps as the device decides.
    }
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      // The browser may end a hidden tab without warning: keep what was played so far.
      saveNow();
    } else if (wantAwake) {
      keepAwake(true);
    }
  });

  window.addEventListener('pagehide', saveNow);
  window.addEventListener('beforeunload', saveNow);

  // A phone's browser shows its on-screen keyboard only for the page's own text entry: while a
  // field of the game has the focus, this unseen entry holds the page's focus, starting from the
  // field's text, and each change of its text goes to the game as characters taken back and
  // characters typed. Its keys stop here, so that SDL does not type them a second time.
  const entry = document.getElementById('entry');
  let entryText = [];
  let entryWanted = false;
  function keyboard(shown, text) {
    entryWanted = shown;
    if (!shown) {
      entry.blur();
      return;
    }
    entry.value = text;
    entryText = Array.from(text);
    entry.focus({ preventScroll: true });
  }
  entry.addEventListener('input', () => {
    const now = Array.from(entry.value);
    let same = 0;
    while (same < entryText.length && same < now.length && entryText[same] === now[same]) same++;
    Module.ccall('supermarketTyped', null, ['number', 'string', 'number'],
                 [entryText.length - same, now.slice(same).join(''), 0]);
    entryText = now;
  });
  for (const type of ['keydown', 'keypress', 'keyup']) {
    entry.addEventListener(type, (event) => {
      event.stopPropagation();
      if (type === 'keydown' && (event.key === 'Enter' || event.key === 'Escape')) {
        event.preventDefault();
        Module.ccall('supermarketTyped', null, ['number', 'string', 'number'], [0, '', 1]);
      }
    });
  }
  // Some browsers open the keyboard only within a tap: a tap while a field has the focus asks again.
  canvas.addEventListener('touchend', () => {
    if (entryWanted && document.activeElement !== entry) entry.focus({ preventScroll: true });
  });

  // A phone plays fullscreen in landscape; both need a tap, so a tap asks for them: the first one,
  // and the first after the player has left fullscreen (the back gesture, a swipe).
  let askingFullscreen = false;
  function fullscreenOnPhone() {
    if (!matchMedia('(pointer: coarse)').matches || document.fullscreenElement || askingFullscreen) return;
    const root = document.documentElement;
    if (!root.requestFullscreen) return;
    askingFullscreen = true;
    root.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => {})
      .finally(() => {
        askingFullscreen = false;
      });
  }
  // The tap may land on the notice that asks for landscape.
  document.addEventListener('touchend', fullscreenOnPhone, { passive: true });

  // SDL cancels every touch it takes (so that the browser neither scrolls nor makes mouse events of
  // it), and so also a touch the browser sends as not cancelable (one that comes while the browser
  // is busy with a scroll or fling, and every touchcancel), for which chromium logs an error each
  // time. Such a touch cannot be cancelled anyway: here its cancel does nothing.
  const ignoreCancel = () => {};
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    window.addEventListener(type, (event) => {
      if (!event.cancelable) Object.defineProperty(event, 'preventDefault', { value: ignoreCancel });
    }, { capture: true, passive: true });
  }

  // The screen's insets in CSS pixels (a notch, rounded corners, a system bar), with the canvas's
  // CSS height to turn them into the game's units; the game reads them every frame. Read again
  // on every resize and rotation: a phone turned the other way has its notch on the other side.
  // Tests fake a notch by setting #insets' padding and firing a resize.
  const insetsProbe = document.getElementById('insets');
  const insets = { left: 0, bottom: 0, right: 0, top: 0, height: 0 };
  function readInsets() {
    const style = getComputedStyle(insetsProbe);
    insets.left = parseFloat(style.paddingLeft) || 0;
    insets.bottom = parseFloat(style.paddingBottom) || 0;
    insets.right = parseFloat(style.paddingRight) || 0;
    insets.top = parseFloat(style.paddingTop) || 0;
    insets.height = canvas.clientHeight;
  }
  readInsets();
  window.addEventListener('resize', readInsets);
  // A phone turned half round keeps its size (no resize), and some browsers give env() its new
  // values only after the orientation event: read now and once the turn has settled.
  const turned = () => {
    readInsets();
    setTimeout(readInsets, 300);
  };
  window.addEventListener('orientationchange', turned);
  if (screen.orientation) screen.orientation.addEventListener('change', turned);

  window.Module = {
    canvas,
    // The game's own command line, from the address: index.html?arg=--seed&arg=7
    arguments: new URLSearchParams(location.search).getAll('arg'),
    onAbort: (reason) => show('The game stopped: ' + reason),
    supermarketPage: {
      mount,
      changed,
      keepAwake,
      keyboard,
      insets,
      started: () => {
        status.hidden = true;
      },
      fail: (reason) => show('The game could not start: ' + reason),
      show,
    },
  };
})();
