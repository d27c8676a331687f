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

  // The game's data folder lives in memory and is copied to IndexedDB after each flush of the
  // settings store; one copy runs at a time, and a flush during one asks for one more after it.
  let persisting = false;
  let persistAgain = false;
  function persist() {
    if (persisting) {
      persistAgain = true;
      return;
    }
    persisting = true;
    FS.syncfs(false, (error) => {
      persisting = false;
      if (error) console.warn('supermarket: this browser did not keep the progress', error);
      if (persistAgain) {
        persistAgain = false;
        persist();
      }
    });
  }

  function mount(folder) {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, (error) => {
      // Without IndexedDB (some private windows) the game still plays; it only forgets.
      if (error) console.warn('supermarket: no saved progress could be read', error);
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
      if (started) Module._supermarketHidden();
    } else if (wantAwake) {
      keepAwake(true);
    }
  });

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

  window.Module = {
    canvas,
    // The game's own command line, from the address: index.html?arg=--seed&arg=7
    arguments: new URLSearchParams(location.search).getAll('arg'),
    onAbort: (reason) => show('The game stopped: ' + reason),
    supermarketPage: {
      mount,
      persist,
      keepAwake,
      keyboard,
      started: () => {
        status.hidden = true;
      },
      fail: (reason) => show('The game could not start: ' + reason),
      show,
    },
  };
})();
