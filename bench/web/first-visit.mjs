// The browser build's first visit: what each file weighs compressed, what
// web/serve.mjs really sent (gzip) until the page ran and its service worker
// held the offline copy, against the page's own downloads (each file's first
// answer), and the time from navigation to the game's first
// drawn frame in headless Chromium with a phone's screen (median of five
// fresh profiles).
//   node bench/web/first-visit.mjs [SITE_DIR]     (after ./dev web)
// Method and the latest figures: docs/WEB.md.
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.argv[2] || path.join(ROOT, 'build/web/site');
const { default: puppeteer } = await import(path.join(ROOT, 'web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'));
const { startServer } = await import(path.join(ROOT, 'web/serve.mjs'));

const kb = (n) => `${(n / 1024).toFixed(0)} KB`;
let raw = 0, gz = 0, br = 0;
console.log('file                      raw        gzip -9    brotli');
for (const f of readdirSync(site).filter((f) => f !== 'version.txt').sort()) {
  const data = readFileSync(path.join(site, f));
  const g = gzipSync(data, { level: 9 }).length;
  const b = brotliCompressSync(data, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  raw += data.length; gz += g; br += b;
  console.log(`${f.padEnd(24)} ${kb(data.length).padStart(9)} ${kb(g).padStart(10)} ${kb(b).padStart(9)}`);
}
console.log(`${'first visit, all files'.padEnd(24)} ${kb(raw).padStart(9)} ${kb(gz).padStart(10)} ${kb(br).padStart(9)}`);

const server = await startServer(site, { port: 0 });
const url = `http://127.0.0.1:${server.address().port}/`;
const times = [];
const sent = [];
const own = [];
for (let i = 0; i < 5; i++) {
  const before = server.stats.bytes;
  const first = server.stats.answers.length;
  const profile = mkdtempSync(path.join(os.tmpdir(), 'warpling-bench-'));
  const args = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, userDataDir: profile });
  const page = await browser.newPage();
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(url);
  await page.waitForFunction('window.warplingFirstFrameMs', { timeout: 30000 });
  times.push(await page.evaluate(() => window.warplingFirstFrameMs));
  await page.evaluate(() => navigator.serviceWorker.ready.then((r) => new Promise((done) => {
    const w = r.active;
    if (w.state === 'activated') done(); else w.addEventListener('statechange', () => w.state === 'activated' && done());
  })));
  sent.push(server.stats.bytes - before);
  const seen = new Map();
  for (const a of server.stats.answers.slice(first)) if (!seen.has(a.path)) seen.set(a.path, a.bytes);
  own.push([...seen.values()].reduce((s, b) => s + b, 0));
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
server.close();
times.sort((a, b) => a - b);
const worst = sent.indexOf(Math.max(...sent));
console.log(`sent by web/serve.mjs for a first visit, service worker filled: ${kb(sent[worst])} ` +
  `for a page of ${kb(own[worst])} (${(sent[worst] / own[worst]).toFixed(2)} times)`);
console.log(`first drawn frame after navigation: median ${times[2].toFixed(0)} ms (runs: ${times.map((t) => t.toFixed(0)).join(', ')})`);
