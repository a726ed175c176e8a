// Serves the browser build as static files:
//   node web/serve.mjs SITE_DIR [--host ADDR] [--port N]
// It answers on localhost only unless --host names another address (for a
// phone on the same network: --host 0.0.0.0). Only files inside SITE_DIR
// are served, read-only.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

// Everything but the pictures shrinks a lot: sent gzipped to a browser that
// takes it, made once per version of the file.
const packed = new Map();
function gzipped(file, info, body) {
  const key = `${file}:${info.mtimeMs}:${info.size}`;
  if (!packed.has(key)) packed.set(key, gzipSync(body, { level: 9 }));
  return packed.get(key);
}

// A tag for each version of a file, so that a browser that holds it is
// answered "not modified" without the body: the service worker filling its
// cache after the page's own downloads then sends almost nothing.
const tags = new Map();
function tagOf(file, info, body) {
  const key = `${file}:${info.mtimeMs}:${info.size}`;
  if (!tags.has(key)) tags.set(key, createHash('sha256').update(body).digest('base64url').slice(0, 22));
  return tags.get(key);
}

export function startServer(root, { host = '127.0.0.1', port = 8021 } = {}) {
  const base = path.resolve(root);
  // What went out, for bench/web and the tests: each answer's path, status and body bytes.
  const stats = { requests: 0, bytes: 0, answers: [] };
  const server = createServer(async (req, res) => {
    stats.requests++;
    try {
      const url = new URL(req.url, 'http://x');
      let file = path.resolve(base, '.' + decodeURIComponent(url.pathname));
      if (file !== base && !file.startsWith(base + path.sep)) throw new Error('outside');
      if ((await stat(file)).isDirectory()) file = path.join(file, 'index.html');
      const info = await stat(file);
      let body = await readFile(file);
      // The service worker keeps the offline copy; the browser's own cache
      // must not hold on to an old worker.
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache', 'Vary': 'Accept-Encoding' };
      let tag = tagOf(file, info, body);
      if (path.extname(file) !== '.png' && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        body = gzipped(file, info, body);
        headers['Content-Encoding'] = 'gzip';
        tag += '-gz';
      }
      headers.ETag = `"${tag}"`;
      const held = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
      if (held.includes(headers.ETag)) {
        delete headers['Content-Type'];
        res.writeHead(304, headers);
        stats.answers.push({ path: url.pathname, status: 304, bytes: 0 });
        res.end();
        return;
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      if (req.method !== 'HEAD') {
        stats.bytes += body.length;
        stats.answers.push({ path: url.pathname, status: 200, bytes: body.length });
      }
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found\n');
    }
  });
  server.stats = stats;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const root = args.shift();
  const options = {};
  while (args.length) {
    const flag = args.shift(), value = args.shift();
    if (flag === '--host' && value) options.host = value;
    else if (flag === '--port' && /^\d+$/.test(value || '')) options.port = Number(value);
    else { console.error('usage: node web/serve.mjs SITE_DIR [--host ADDR] [--port N]'); process.exit(2); }
  }
  if (!root) { console.error('usage: node web/serve.mjs SITE_DIR [--host ADDR] [--port N]'); process.exit(2); }
  const server = await startServer(root, options);
  const { address, port } = server.address();
  console.log(`Warpling: http://${address.includes(':') ? `[${address}]` : address}:${port}/ (Ctrl+C stops)`);
}
