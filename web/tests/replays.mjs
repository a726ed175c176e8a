// Every level's replay, played by the headless runner built to WebAssembly
// under node and by the native one: the two traces must be the same, line
// for line, and so the same "end" line and the same collectible record.
//   node web/tests/replays.mjs NATIVE_BINARY WASM_RUNNER.js
// Exits 77 (skipped) when the browser build has not been made.
import { execFile } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const ASSETS = path.join(ROOT, 'assets');
const [native, wasm] = process.argv.slice(2);
if (!native || !wasm) {
  console.error('usage: node web/tests/replays.mjs NATIVE_BINARY WASM_RUNNER.js');
  process.exit(2);
}
if (!existsSync(wasm)) {
  console.log(`skipped: ${wasm} is not built (./dev web builds it)`);
  process.exit(77);
}

// As the native replay test: room after the last command for the next scene.
function framesFor(replay) {
  const last = Math.max(0, ...readFileSync(replay, 'utf8').split('\n').map((l) => /^@(\d+)/.exec(l)).filter(Boolean)
    .map((m) => Number(m[1])));
  return Math.max(3600, last + 300);
}

function run(command, args) {
  return new Promise((resolve, reject) => {
    execFile(command, args, { maxBuffer: 256 << 20 }, (err, stdout, stderr) => {
      if (err) reject(new Error(`${command} failed (${err.code}): ${stderr}`));
      else resolve(stdout);
    });
  });
}

async function play(level) {
  const scene = `Level${level}`;
  const replay = path.join(ASSETS, 'replays', `${scene}.txt`);
  const traces = [];
  for (const [command, first] of [[native, []], [process.execPath, [wasm]]]) {
    const data = mkdtempSync(path.join(os.tmpdir(), 'warpling-web-'));
    try {
      traces.push(await run(command, [...first, '--headless', '--assets', ASSETS, '--data-dir', data, '--scene', scene,
        '--input', replay, '--frames', String(framesFor(replay)), '--trace', '-', '--trace-events']));
    } finally {
      rmSync(data, { recursive: true, force: true });
    }
  }
  const [a, b] = traces.map((t) => t.trimEnd().split('\n'));
  const end = (lines) => lines.find((l) => l.startsWith('{"type":"end"'));
  const record = (lines) => lines.filter((l) => l.includes('"key":"collectible_data"')).map((l) => JSON.parse(l).value).pop();
  const problems = [];
  if (!end(a)) problems.push('the native run wrote no end line');
  if (end(a) !== end(b)) problems.push(`end lines differ:\n  native ${end(a)}\n  wasm   ${end(b)}`);
  if (record(a) !== record(b)) problems.push(`collectible records differ: native ${record(a)}, wasm ${record(b)}`);
  const at = a.findIndex((line, i) => line !== b[i]);
  if (at >= 0 || a.length !== b.length) {
    const i = at >= 0 ? at : Math.min(a.length, b.length);
    problems.push(`traces part at line ${i + 1}:\n  native ${a[i]}\n  wasm   ${b[i]}`);
  }
  return { scene, problems, end: end(b) };
}

const levels = readdirSync(path.join(ASSETS, 'replays')).map((f) => /^Level(\d+)\.txt$/.exec(f)).filter(Boolean)
  .map((m) => Number(m[1])).sort((x, y) => x - y);
const workers = Math.max(1, Math.min(4, os.availableParallelism ? os.availableParallelism() : os.cpus().length));
const results = [];
let next = 0;
await Promise.all(Array.from({ length: workers }, async () => {
  while (next < levels.length) results.push(await play(levels[next++]));
}));
let failed = 0;
for (const r of results.sort((x, y) => Number(x.scene.slice(5)) - Number(y.scene.slice(5)))) {
  if (r.problems.length) {
    failed++;
    console.log(`FAIL ${r.scene}\n  ${r.problems.join('\n  ')}`);
  } else {
    console.log(`ok   ${r.scene} ${r.end}`);
  }
}
console.log(`${results.length - failed} of ${results.length} replays play the same in WebAssembly`);
process.exit(failed || results.length === 0 ? 1 : 0);
