// The page around the game: saves in the browser's storage, sound after the
// first touch, full screen on a phone, pause when hidden, offline start.
'use strict';

const SAVES = '/saves';
const status = document.getElementById('status');
const params = new URLSearchParams(location.search);

function showStatus(text) {
  status.textContent = text;
  status.classList.toggle('hidden', !text);
}

// The saves: the settings file's text in the page's local storage, which
// every tab of the site shares and reads at once, so each save of the game
// reads what another tab saved a moment ago and merges it (IndexedDB is
// only reached asynchronously, too late for that). A refusal (the storage
// full, or switched off) goes back to the game, which keeps the progress,
// says so on screen and tries again.
const STORED = 'warpling:';
const warplingStorage = {
  read(name) {
    try { return localStorage.getItem(STORED + name); } catch (e) { return null; }
  },
  write(name, text) {
    try {
      if (text === null) localStorage.removeItem(STORED + name);
      else localStorage.setItem(STORED + name, text);
      return '';
    } catch (e) {
      return `${e.name}: ${e.message}`;
    }
  },
};

// Asks the browser not to evict the saves under storage pressure (it may
// decline; the answer is kept for the tests).
if (navigator.storage && navigator.storage.persist) {
  navigator.storage.persisted()
    .then((already) => already || navigator.storage.persist())
    .then((granted) => { window.warplingStoragePersisted = granted; })
    .catch(() => { window.warplingStoragePersisted = false; });
}

var Module = {
  canvas: document.getElementById('canvas'),
  // Where the page puts things in the module's files; ?scene=Level7 starts
  // there (the game refuses a name it does not know).
  arguments: ['--assets', '/assets', '--data-dir', SAVES]
    .concat(params.get('scene') ? ['--scene', params.get('scene')] : [])
    .concat(typeof window.warplingReplayText === 'string' ? ['--input', '/replay.txt'] : []),
  warplingTrace: params.has('trace'),
  // The settings store reads and writes its file's text here.
  warplingStorage,
  // Tests may set window.warplingReplayText: an input script to play, a
  // sixtieth of a second a frame.
  warplingReplay: typeof window.warplingReplayText === 'string',
  warplingStarted() {
    showStatus('');
    window.warplingReady = true;
    passSafeArea();
  },
  warplingFirstFrame() { window.warplingFirstFrameMs = performance.now(); },
  warplingEnded(status) { showStatus(status ? 'Warpling stopped (see the console)' : 'Warpling has ended: reload to play again'); },
  preRun: [() => {
    if (Module.warplingReplay) FS.writeFile('/replay.txt', window.warplingReplayText);
    // Builds before kept the file in IndexedDB: read once, where the page's
    // storage has none yet.
    FS.mkdir(SAVES);
    FS.mount(IDBFS, {}, SAVES);
    addRunDependency('saves');
    FS.syncfs(true, (err) => {
      if (err) console.warn('warpling: stored saves could not be read:', err);
      removeRunDependency('saves');
    });
  }],
  print: (text) => console.log(text),
  // The game's log: its errors as the console's errors.
  printErr: (text) => (text.startsWith('[error]') ? console.error : console.warn)(text),
  setStatus: (text) => { if (text) showStatus(text.replace(/\(.*\)/, '').trim() || 'Loading Warpling…'); },
  onAbort: (what) => showStatus('Warpling stopped: ' + what),
};

// The notch and rounded corners: the insets in canvas pixels, for the
// interface's corners (the world is drawn under them).
function passSafeArea() {
  if (!window.warplingReady) return;
  const canvas = Module.canvas;
  const s = getComputedStyle(document.getElementById('safe-area'));
  const k = canvas.clientWidth ? canvas.width / canvas.clientWidth : 1;
  const px = (v) => (parseFloat(v) || 0) * k;
  Module.ccall('warpling_safe_area', null, ['number', 'number', 'number', 'number'],
    [px(s.paddingTop), px(s.paddingRight), px(s.paddingBottom), px(s.paddingLeft)]);
}
window.addEventListener('resize', () => requestAnimationFrame(passSafeArea));
window.addEventListener('orientationchange', () => requestAnimationFrame(passSafeArea));

// Browsers start sound only after the player touches the page.
function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
let touched = false;
function firstTouch(event) {
  const first = !touched;
  touched = true;
  const ctx = audioContext();
  if (ctx && ctx.state === 'suspended') ctx.resume();
  // A phone plays full screen and sideways where the browser allows it.
  const installed = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
  if (first && event.pointerType === 'touch' && !installed && !document.fullscreenElement &&
      document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen({ navigationUI: 'hide' })
      .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
      .catch(() => {});
  }
}
for (const type of ['pointerup', 'keydown']) window.addEventListener(type, firstTouch, { capture: true });

// Hidden: the browser stops frames (the game pauses its level when it sees
// the tab again) and the sound stops with it.
document.addEventListener('visibilitychange', () => {
  if (window.warplingReady) Module.ccall('warpling_page_hidden', null, ['number'], [document.hidden ? 1 : 0]);
  const ctx = audioContext();
  if (!ctx) return;
  if (document.hidden) ctx.suspend();
  else if (touched) ctx.resume();
});

// No scrolling, zooming or long-press menus under the fingers.
for (const type of ['touchmove', 'gesturestart', 'dblclick']) {
  document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
}

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  // Asks for a new version at every start: a new one installs beside the
  // running game and takes over at the next start.
  navigator.serviceWorker.register('sw.js')
    .then((r) => r.update().catch(() => {}))   // offline, or a check already under way
    .catch((err) => console.warn('warpling: no offline copy:', err));
}
