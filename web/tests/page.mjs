// The browser build as a phone player meets it, in headless Chromium with a
// phone's screen and touch:
//   node web/tests/page.mjs SITE_DIR [SCREENSHOT.png]
// Exits 77 (skipped) when the page, Chromium or puppeteer-core is missing.
// The game's trace (?trace) arrives on the console; the debug hook
// warpling_debug_state says where the character is.
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startServer } from '../serve.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '../..');
const CHROMIUM = process.env.WARPLING_CHROMIUM || '/usr/bin/chromium';
const [site, screenshot] = process.argv.slice(2);
const skip = (why) => { console.log(`skipped: ${why}`); process.exit(77); };
if (!site) { console.error('usage: node web/tests/page.mjs SITE_DIR [SCREENSHOT.png]'); process.exit(2); }
if (!existsSync(path.join(site, 'sw.js'))) skip(`${site} is not built (./dev web builds it)`);
if (!existsSync(CHROMIUM)) skip(`no Chromium at ${CHROMIUM}`);
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  skip('puppeteer-core is not installed (./dev web installs it)');
}

// A phone held sideways (CSS pixels of a 2532x1170 screen).
const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A copy, so that a new version can be put in its place.
const served = mkdtempSync(path.join(os.tmpdir(), 'warpling-site-'));
cpSync(site, served, { recursive: true });
const server = await startServer(served, { port: 0 });
const origin = `http://127.0.0.1:${server.address().port}`;
const profile = mkdtempSync(path.join(os.tmpdir(), 'warpling-chromium-'));
const args = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio', `--user-data-dir=${profile}`];
// Chromium's sandbox refuses root; anyone else keeps it.
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, userDataDir: profile });

// Everything the page says, and the game's trace lines among it.
let trace = [];
const errors = [];
async function openPage() {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  // A phone's page has the focus; a headless tab would otherwise lose it to
  // the next one (and the level would pause, as it should).
  await (await page.createCDPSession()).send('Emulation.setFocusEmulationEnabled', { enabled: true });
  page.on('console', (m) => {
    const text = m.text();
    if (text.startsWith('{"type"')) {
      const line = JSON.parse(text);
      trace.push(line);
      if (line.type === 'log' && line.level === 'error') errors.push(line.message);
    }
    else if (m.type() === 'error') errors.push(text);
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  return page;
}

async function waitFor(what, test, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = test();
    if (found) return found;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}
const sceneLoaded = (name) => waitFor(`scene ${name}`, () => trace.find((l) => l.type === 'scene' && l.name === name));
const element = (name) => waitFor(`element ${name}`, () => {
  const ui = trace.filter((l) => l.type === 'ui').pop();
  return ui && ui.elements.find((e) => e.name === name);
});

// The game's pixels (the canvas's) to the page's CSS pixels, at an element's middle.
async function centre(page, name) {
  const e = await element(name);
  return page.evaluate(([x, y, w, h]) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { x: r.left + (x + w / 2) * r.width / c.width, y: r.top + (y + h / 2) * r.height / c.height };
  }, e.rect);
}
const state = (page) => page.evaluate(() => JSON.parse(Module.ccall('warpling_debug_state', 'string', [], [])));
const frameOf = async (page) => (await state(page)).frame;
async function waitFrames(page, n) {
  const start = await frameOf(page);
  while ((await frameOf(page)) < start + n) await sleep(30);
}

// Fingers through the DevTools protocol, so that several can be down at once.
async function fingers(page) {
  const cdp = await page.createCDPSession();
  const down = new Map();
  const send = (type) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: [...down.entries()].map(([id, p]) => ({ id, x: p.x, y: p.y })),
  });
  return {
    async put(id, p) { down.set(id, p); await send('touchStart'); },
    async move(id, p) { down.set(id, p); await send('touchMove'); },
    // A point left out of the list is a finger lifted.
    async lift(id) { down.delete(id); await send(down.size ? 'touchMove' : 'touchEnd'); },
  };
}

let page;
try {
  // ---- first visit: load, menus by touch
  page = await openPage();
  await page.goto(`${origin}/?trace`);
  await page.waitForFunction('window.warplingFirstFrameMs', { timeout: 30000 });
  const size = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return [c.width, c.height, innerWidth, innerHeight, scrollX, scrollY];
  });
  // Drawn at one pixel a CSS pixel and scaled up by the browser: the cost
  // does not grow with the pixel ratio.
  check(size[0] === PHONE.width && size[1] === PHONE.height,
    `the canvas fills the screen, its pixels not multiplied by the pixel ratio (${size[0]}x${size[1]})`);
  await sceneLoaded('Menu');
  // The service worker fills its offline copy from what the page already
  // has: the server only says "not modified", so a first visit sends
  // little more than the page's own downloads (each file's first answer).
  await page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((done) => {
    const w = r.active;
    if (w.state === 'activated') done(); else w.addEventListener('statechange', () => w.state === 'activated' && done());
  })));
  const firstAnswers = new Map();
  for (const a of server.stats.answers) if (!firstAnswers.has(a.path)) firstAnswers.set(a.path, a.bytes);
  const own = [...firstAnswers.values()].reduce((s, b) => s + b, 0);
  const sent = server.stats.answers.reduce((s, a) => s + a.bytes, 0);
  check(sent <= 1.15 * own, `a first visit with the offline copy filled sends ${(sent / 1024).toFixed(0)} KB ` +
    `for a page of ${(own / 1024).toFixed(0)} KB (${(sent / own).toFixed(2)} times, at most 1.15)`);
  let p = await centre(page, 'play');
  await page.touchscreen.tap(p.x, p.y);
  await sceneLoaded('LevelMenu');
  p = await centre(page, 'LevelButton1');
  await page.touchscreen.tap(p.x, p.y);
  await sceneLoaded('Level1');
  check(true, 'a touch on Play and on the first level button starts Level1');

  // ---- install: what a home screen and an install dialog read
  const manifest = JSON.parse(readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
  const pngSize = (file) => {   // a PNG's width and height, from its header
    const b = readFileSync(path.join(site, file));
    return `${b.readUInt32BE(16)}x${b.readUInt32BE(20)}`;
  };
  const listed = [...manifest.icons, ...manifest.screenshots].filter((i) => pngSize(i.src) !== i.sizes);
  const touchIcon = await page.evaluate(() => document.querySelector('link[rel=apple-touch-icon]').getAttribute('href'));
  check(listed.length === 0 && manifest.icons.some((i) => i.purpose === 'maskable' && i.sizes === '512x512') &&
    manifest.icons.some((i) => i.purpose === 'any' && i.sizes === '512x512') &&
    manifest.screenshots.some((s) => s.form_factor === 'wide') && manifest.screenshots.some((s) => !s.form_factor) &&
    pngSize(touchIcon) === '180x180',
  `the manifest has 512 px and maskable icons and install screenshots of the sizes it says, and the touch icon is 180 px${
    listed.length ? ` (wrong: ${listed.map((i) => i.src).join(' ')})` : ''}`);

  // ---- the on-screen controls
  let touch = await fingers(page);
  const [left, right, jump] = [await centre(page, 'left'), await centre(page, 'right'), await centre(page, 'jump')];
  const at = async () => (await state(page)).player;
  await waitFrames(page, 30);   // the character lands after the fade
  const [x0] = await at();
  await touch.put(1, right);
  await waitFrames(page, 30);
  const [x1] = await at();
  check(x1 > x0 + 0.5, `a finger held on "right" runs right (${x0.toFixed(2)} -> ${x1.toFixed(2)})`);
  await touch.move(1, left);   // slid over, never lifted
  await waitFrames(page, 20);
  const [x2] = await at();
  check(x2 < x1 - 0.5, `the same finger slid onto "left" runs left (${x1.toFixed(2)} -> ${x2.toFixed(2)})`);
  await touch.move(1, right);
  await waitFrames(page, 5);
  const [x3, y3] = await at();
  await touch.put(2, jump);   // a second finger while the first still runs
  let top = y3;
  for (let i = 0; i < 15; i++) {
    await waitFrames(page, 1);
    top = Math.max(top, (await at())[1]);
  }
  const [x4] = await at();
  check(top > y3 + 0.5 && x4 > x3 + 0.5,
    `a second finger on "jump" jumps while the first keeps running (rose ${(top - y3).toFixed(2)}, ran ${(x4 - x3).toFixed(2)})`);
  await touch.lift(2);
  await touch.lift(1);
  await waitFrames(page, 20);
  const [x5] = await at();
  await waitFrames(page, 20);
  check(Math.abs((await at())[0] - x5) < 0.05, 'with both fingers lifted the character stops');
  await page.close();

  // Level3 is the first with teleporters.
  page = await openPage();
  trace = [];
  await page.goto(`${origin}/?trace&scene=Level3`);
  await sceneLoaded('Level3');
  await waitFrames(page, 30);
  const teleporter = await centre(page, 'teleporter');
  const placed = () => trace.filter((l) => l.type === 'sfx' && l.name === 'teleporterInstantiate').length;
  await page.touchscreen.tap(teleporter.x, teleporter.y);   // down and up at once
  await waitFrames(page, 5);
  check(placed() === 1, 'a quick tap on "teleporter" places a teleporter');
  touch = await fingers(page);
  await touch.put(1, await centre(page, 'right'));
  await waitFrames(page, 25);
  await touch.lift(1);
  await page.touchscreen.tap(teleporter.x, teleporter.y);
  await waitFrames(page, 20);
  check(placed() === 2, 'a second tap after a run places the second one');
  if (screenshot) {
    mkdirSync(path.dirname(screenshot), { recursive: true });
    await page.screenshot({ path: screenshot });
    console.log(`     screenshot of the running level: ${screenshot}`);
  }
  check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
  await page.close();

  // ---- the browser's offer to install: an "Install" row in the options only while it stands
  page = await openPage();
  trace = [];
  // Chromium offers to install the page once it qualifies (manifest, icons,
  // a worker): that offer is held back from the page here, so that the
  // options are seen first without one.
  await page.evaluateOnNewDocument(() => window.addEventListener('beforeinstallprompt', (e) => {
    if (window.letOffersThrough) return;
    window.heldOffer = true;
    e.stopImmediatePropagation();
  }, true));
  await page.goto(`${origin}/?trace`);
  await sceneLoaded('Menu');
  const offered = await page.waitForFunction('window.heldOffer', { timeout: 15000 }).then(() => true, () => false);
  check(offered, 'Chromium offers to install the page (its manifest, icons and worker qualify)');
  const hasElement = (name) => {
    const ui = trace.filter((l) => l.type === 'ui').pop();
    return ui && ui.elements.some((e) => e.name === name);
  };
  const openOptions = async () => {
    const o = await centre(page, 'options');
    await page.touchscreen.tap(o.x, o.y);
    await element('optionsBack');
    await waitFrames(page, 5);
  };
  await openOptions();
  const withoutOffer = hasElement('optionInstall');
  let b = await centre(page, 'optionsBack');
  await page.touchscreen.tap(b.x, b.y);
  await element('play');
  // What Chromium hands the page when it would install the game.
  await page.evaluate(() => {
    window.letOffersThrough = true;
    const offer = new Event('beforeinstallprompt', { cancelable: true });
    offer.prompt = () => { window.installPrompts = (window.installPrompts || 0) + 1; return Promise.resolve(); };
    offer.userChoice = Promise.resolve({ outcome: 'accepted', platform: 'web' });
    window.dispatchEvent(offer);
  });
  await openOptions();
  const install = await centre(page, 'optionInstall');
  await page.touchscreen.tap(install.x, install.y);
  await waitFrames(page, 10);
  const prompts = await page.evaluate(() => window.installPrompts || 0);
  const rowLeft = hasElement('optionInstall');
  check(!withoutOffer && prompts === 1 && !rowLeft,
    'the options show "Install" only when the browser offers installing; a tap opens its dialog once and the row goes' +
    ` (row without an offer: ${withoutOffer}, dialogs: ${prompts}, row after: ${rowLeft})`);
  await page.close();

  // ---- a notched phone: the world under the notch, the interface inside the safe area
  page = await openPage();
  trace = [];
  const NOTCH = { top: 0, right: 47, bottom: 21, left: 47 };
  await (await page.createCDPSession()).send('Emulation.setSafeAreaInsetsOverride', { insets: NOTCH });
  await page.goto(`${origin}/?trace&scene=Level1`);
  await sceneLoaded('Level1');
  await waitFrames(page, 60);   // past the fade
  // Element rectangles are canvas pixels from the top left, here CSS pixels.
  const inside = [];
  for (const name of ['left', 'right', 'jump', 'teleporter', 'leave', 'pause']) {
    const [x, y, w, h] = (await element(name)).rect;
    if (x >= NOTCH.left && x + w <= PHONE.width - NOTCH.right && y + h <= PHONE.height - NOTCH.bottom) inside.push(name);
  }
  check(inside.length === 6, `the controls and the top bar keep inside the safe area (inside: ${inside.join(' ')})`);
  const shot = await page.screenshot({ encoding: 'base64' });
  // The strips under the notch and the rounded corners show the level, not
  // the page's own colour behind a smaller canvas.
  const under = await page.evaluate(async (png, spots) => {
    const img = new Image();
    img.src = `data:image/png;base64,${png}`;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const k = img.width / innerWidth;
    return spots.map(([x, y]) => [...g.getImageData(Math.floor(x * k), Math.floor(y * k), 1, 1).data.slice(0, 3)]);
  }, shot, [[5, 100], [PHONE.width - 5, 100], [PHONE.width / 2, PHONE.height - 5], [5, PHONE.height - 5]]);
  const pageColour = [0x1d, 0x21, 0x40];
  check(under.every((p) => p.some((v, i) => Math.abs(v - pageColour[i]) > 8)),
    `the world is drawn under the notch and the rounded corners (${under.map((p) => p.join(',')).join(' ')})`);
  if (screenshot) {
    const notched = screenshot.replace(/[^/]*$/, 'notched-phone-level1.png');
    writeFileSync(notched, Buffer.from(shot, 'base64'));
    console.log(`     screenshot of a notched phone: ${notched}`);
  }
  await page.close();

  // ---- two tabs: one opened before the other beat Level1 switches the sound
  // off afterwards; a fresh tab has both changes
  const SAVED = 'warpling:/saves/settings.json';
  const storedText = (pg) => pg.evaluate((key) => localStorage.getItem(key) || '', SAVED);
  trace = [];
  const earlier = await openPage();
  await earlier.goto(`${origin}/?trace`);
  await sceneLoaded('Menu');
  const sound = await centre(earlier, 'sound');

  // ---- a finished level survives a reload: Level1 beaten by its replay
  trace = [];
  page = await openPage();
  await page.setViewport({ ...PHONE, deviceScaleFactor: 1 });   // a smaller canvas: quicker frames
  const replay = readFileSync(path.join(ROOT, 'assets/replays/Level1.txt'), 'utf8');
  const playLevel1 = async (pg) => {
    await pg.evaluateOnNewDocument((text) => { window.warplingReplayText = text; }, replay);
    await pg.goto(`${origin}/?trace&scene=Level1`);
    await waitFor('the level end', () => trace.find((l) => l.type === 'prefs' && l.key === 'levelProgression'), 120000);
  };
  await playLevel1(page);
  await page.close();
  await earlier.bringToFront();
  await earlier.touchscreen.tap(sound.x, sound.y);
  await waitFor('the earlier tab\'s save', () => trace.find((l) => l.type === 'prefs' && l.key === 'sfx_is_enable'));
  await earlier.close();

  const levelTwoOpens = async () => {
    trace = [];
    page = await openPage();
    await page.goto(`${origin}/?trace`);
    await sceneLoaded('Menu');
    p = await centre(page, 'play');
    await page.touchscreen.tap(p.x, p.y);
    await sceneLoaded('LevelMenu');
    return (await element('LevelButton2')).interactable;
  };
  check(await levelTwoOpens(), 'after a reload the level menu opens Level2, which finishing Level1 unlocked');
  let stored = await storedText(page);
  check(/"levelProgression": 2/.test(stored) && /"collectible_data": "1:1/.test(stored),
    'the saves came back from the browser\'s storage with the progress and the collectible');
  check(/"sfx_is_enable": 0/.test(stored),
    'a tab opened before Level1 was beaten switched the sound off without taking the unlock back');
  const persisted = await page.evaluate(() => window.warplingStoragePersisted);
  check(typeof persisted === 'boolean', `persistent storage was asked for (granted: ${persisted})`);

  // ---- a broken stored file is set aside, as on the desktop, and stays aside
  await page.evaluate((key) => localStorage.setItem(key, '{"levelProgression": '), SAVED);
  trace = [];
  await page.reload();
  await sceneLoaded('Menu');
  const warned = trace.some((l) => l.type === 'log' && l.level === 'warning' && /unreadable.*set aside/.test(l.message));
  trace = [];
  await page.reload();
  await sceneLoaded('Menu');
  const keys = await page.evaluate(() => Object.keys(localStorage));
  check(warned && keys.some((k) => k.startsWith(`${SAVED}.broken-`)) && !keys.includes(SAVED),
    `a broken saves file is set aside with a warning and stays aside after a reload (${keys.join(' ')})`);
  await page.close();

  // ---- the storage full: the game says so, keeps the progress and saves it
  // once there is room again
  trace = [];
  page = await openPage();
  await page.setViewport({ ...PHONE, deviceScaleFactor: 1 });
  await page.goto(`${origin}/?trace`);
  await sceneLoaded('Menu');
  const filled = await page.evaluate(() => {
    let chunk = 'x'.repeat(1 << 20), n = 0;
    for (;;) {
      try { localStorage.setItem(`filler${n}`, chunk); n++; } catch {
        if (chunk.length < 8) return n;
        chunk = chunk.slice(0, chunk.length >> 1);
      }
    }
  });
  trace = [];
  await playLevel1(page);
  const notice = await waitFor('the notice', () => trace.filter((l) => l.type === 'ui').pop()?.elements
    .find((e) => e.name === 'SaveNoticeText'), 5000).catch(() => null);
  check(notice && /not saved/.test(notice.text), `with the storage full (${filled} fillers) the game says the progress is not saved yet`);
  const warnedFull = trace.some((l) => l.type === 'log' && l.level === 'warning' && /could not be written.*storage/.test(l.message));
  check(warnedFull, 'and its log says the browser\'s storage refused it');
  if (screenshot) {
    const shot = path.join(path.dirname(screenshot), 'phone-save-notice.png');
    await page.screenshot({ path: shot });
    console.log(`     screenshot of the notice: ${shot}`);
  }
  await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('filler')).forEach((k) => localStorage.removeItem(k)));
  const gone = await waitFor('the notice to go', () => {
    const ui = trace.filter((l) => l.type === 'ui').pop();
    return ui && !ui.elements.some((e) => e.name === 'SaveNoticeText');
  }, 15000).catch(() => false);
  check(gone && /"levelProgression": 2/.test(await storedText(page)),
    'with room again the game saves on its own within seconds and the notice goes');
  await page.close();
  check(await levelTwoOpens(), 'and after a reload Level2 is open');

  // ---- offline: the service worker serves everything with the server gone
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 10000 }).catch(() => page.reload());
  await page.waitForFunction('navigator.serviceWorker.controller !== null', { timeout: 10000 });
  // A new version (a new cache name) takes over and the old cache goes.
  const cacheNames = () => page.evaluate(() => caches.keys());
  const [old] = await cacheNames();
  writeFileSync(path.join(served, 'sw.js'), readFileSync(path.join(served, 'sw.js'), 'utf8').replace(old, `${old}-next`));
  // The browser's own check for a new worker, made now rather than when it likes.
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.reload();
  // The new worker copies the whole site before it takes over: on a slow
  // machine with the game running beside it that can take many seconds.
  let names = await cacheNames();
  for (let i = 0; i < 600 && !(names.length === 1 && names[0] === `${old}-next`); i++) {
    await sleep(100);
    names = await cacheNames();
  }
  check(names.length === 1 && names[0] === `${old}-next`, `a new version's cache replaces the old one (${names.join(', ')})`);
  server.closeAllConnections();
  await new Promise((r) => server.close(r));
  await page.setOfflineMode(true);
  trace = [];
  await page.reload();
  await page.waitForFunction('window.warplingFirstFrameMs', { timeout: 30000 });
  await sceneLoaded('Menu');
  check(true, 'with the network cut off the page starts from the service worker\'s copy');
  check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
} catch (e) {
  check(false, String(e.stack || e));
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(served, { recursive: true, force: true });
}
console.log(failures.length ? `${failures.length} page check(s) failed` : 'the page plays as on a phone');
process.exit(failures.length ? 1 : 0);
