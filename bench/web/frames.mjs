// Drawing cost in the browser: Level1 played by its replay on a landscape
// phone screen (844x390 CSS px at 3x), headless Chromium painting through
// SwiftShader (software WebGL). Frame intervals come from the page's own
// requestAnimationFrame; the CPU is the renderer and GPU processes' user +
// system time from /proc over the same seconds, against a bare WebGL page
// (a canvas filling the same screen at the pixel ratio, cleared to a new
// colour each frame) measured the same way.
//   node bench/web/frames.mjs [SITE_DIR] [--seconds N] [--ratio R]
// Method and the latest figures: docs/WEB.md.
import { readFileSync, readdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const flag = (name, fallback) => {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const [, value] = args.splice(i, 2);
  return Number(value);
};
const seconds = flag('--seconds', 8);
const ratio = flag('--ratio', 3);
const site = args[0] || path.join(ROOT, 'build/web/site');
const { default: puppeteer } = await import(path.join(ROOT, 'web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'));
const { startServer } = await import(path.join(ROOT, 'web/serve.mjs'));

const TICK = os.constants ? 100 : 100;   // USER_HZ on Linux
function cpuOf(pid) {
  try {
    const f = readFileSync(`/proc/${pid}/stat`, 'utf8');
    const rest = f.slice(f.lastIndexOf(')') + 2).split(' ');
    return (Number(rest[11]) + Number(rest[12])) / TICK;   // utime + stime
  } catch { return 0; }
}
// The browser's processes by their type: the page's renderers and the GPU process.
function processes(root) {
  const found = [];
  for (const d of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let cmd = '';
    try { cmd = readFileSync(`/proc/${d}/cmdline`, 'utf8'); } catch { continue; }
    if (!cmd.includes(root)) continue;
    const type = /--type=([a-z-]+)/.exec(cmd)?.[1] || 'browser';
    if (type === 'renderer' || type === 'gpu-process') found.push({ pid: Number(d), type });
  }
  return found;
}

async function measure(browser, profile, url, setup) {
  const page = await browser.newPage();
  await page.setViewport({ width: 844, height: 390, deviceScaleFactor: ratio, isMobile: true, hasTouch: true, isLandscape: true });
  await (await page.createCDPSession()).send('Emulation.setFocusEmulationEnabled', { enabled: true });
  if (setup) await setup(page);
  // From the first frame on: the level's start (its music made) is in the first seconds.
  await page.evaluateOnNewDocument(() => {
    window.startIntervals = [];
    let last = 0;
    const step = (now) => {
      if (window.warplingFirstFrameMs || window.bareReady) {
        if (last) window.startIntervals.push(now - last);
        last = now;
      }
      if (window.startIntervals.length < 150) requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  await page.goto(url);
  await page.waitForFunction('window.warplingReady || window.bareReady', { timeout: 60000 });
  await new Promise((r) => setTimeout(r, 2500));   // past the level's load and fade
  const start = await page.evaluate(() => Math.max(...window.startIntervals));
  const procs = processes(profile);
  const before = procs.map((p) => cpuOf(p.pid));
  const t0 = Date.now();
  const intervals = await page.evaluate((ms) => new Promise((done) => {
    const out = [];
    let last = performance.now();
    const end = last + ms;
    const step = (now) => {
      out.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step); else done(out);
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  const wall = (Date.now() - t0) / 1000;
  const cpu = procs.map((p, i) => ({ type: p.type, share: (cpuOf(p.pid) - before[i]) / wall }));
  const canvas = await page.evaluate(() => {
    const c = document.querySelector('canvas');
    return `${c.width}x${c.height}`;
  });
  await page.close();
  intervals.shift();
  const sorted = [...intervals].sort((a, b) => a - b);
  const share = (type) => cpu.filter((c) => c.type === type).reduce((s, c) => s + c.share, 0);
  return {
    fps: intervals.length / (intervals.reduce((s, v) => s + v, 0) / 1000),
    median: sorted[Math.floor(sorted.length / 2)],
    longest: sorted[sorted.length - 1],
    over20: intervals.filter((v) => v > 20).length,
    frames: intervals.length,
    gpu: share('gpu-process'), renderer: share('renderer'), canvas, start,
  };
}

const bare = mkdtempSync(path.join(os.tmpdir(), 'warpling-bare-'));
writeFileSync(path.join(bare, 'index.html'), `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style>
<canvas></canvas><script>
const c = document.querySelector('canvas');
c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl2');
let n = 0;
(function frame() { gl.clearColor((n++ % 60) / 60, 0.2, 0.4, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(frame); })();
window.bareReady = true;
</script>`);
const gameServer = await startServer(site, { port: 0 });
const bareServer = await startServer(bare, { port: 0 });
const profile = mkdtempSync(path.join(os.tmpdir(), 'warpling-frames-'));
const launch = ['--headless=new', '--enable-unsafe-swiftshader', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--no-first-run', '--mute-audio'];
if (process.getuid && process.getuid() === 0) launch.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: launch, userDataDir: profile });
const replay = readFileSync(path.join(ROOT, 'assets/replays/Level1.txt'), 'utf8');
try {
  const base = await measure(browser, profile, `http://127.0.0.1:${bareServer.address().port}/`);
  const game = await measure(browser, profile, `http://127.0.0.1:${gameServer.address().port}/?scene=Level1`,
    (page) => page.evaluateOnNewDocument((text) => { window.warplingReplayText = text; }, replay));
  const pct = (v) => `${(v * 100).toFixed(0)} %`;
  for (const [name, r] of [['bare WebGL page', base], ['Level1, its replay', game]])
    console.log(`${name.padEnd(20)} canvas ${r.canvas.padEnd(10)} ${r.fps.toFixed(1)} frames/s, median ${r.median.toFixed(1)} ms, ` +
      `longest ${r.longest.toFixed(1)} ms, ${r.over20} of ${r.frames} over 20 ms; CPU GPU ${pct(r.gpu)} + page ${pct(r.renderer)}; ` +
      `longest of the first 150 frames ${r.start.toFixed(1)} ms`);
  console.log(`GPU + page CPU, the game against the bare page: ${((game.gpu + game.renderer) / (base.gpu + base.renderer)).toFixed(2)}x`);
} finally {
  await browser.close();
  gameServer.close();
  bareServer.close();
  rmSync(profile, { recursive: true, force: true });
  rmSync(bare, { recursive: true, force: true });
}
