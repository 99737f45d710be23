// The web tests' local servers, on 127.0.0.1 only: one serves the built
// page (build-web/web) as any static server would, the other plays the
// promotion server from a folder of files and allows every origin (CORS),
// as a real promotion server must allow the page's.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves the files under `root`. `options.cors` adds the header that lets
// pages of any origin read the answers; `options.files` maps paths to
// contents served before the folder's (a test's promotion server);
// `options.log` collects the paths asked for; `options.port` asks for a
// port (the same origin again), otherwise any free one is taken;
// `options.gzip` sends the files gzipped to a browser that takes it, as a
// real server would (each compressed once).
function serve(root, options = {}) {
  const log = options.log || [];
  const gzipped = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const name = decodeURIComponent(url.pathname);
    log.push(name + url.search);
    const headers = { 'Cache-Control': 'no-cache' };
    if (options.cors) headers['Access-Control-Allow-Origin'] = '*';
    if (options.files && Object.prototype.hasOwnProperty.call(options.files, name)) {
      const body = options.files[name];
      headers['Content-Type'] = kTypes[path.extname(name)] || 'text/plain; charset=utf-8';
      res.writeHead(200, headers);
      res.end(body);
      return;
    }
    let file = root ? path.join(root, path.normalize(name)) : null;
    if (file && !file.startsWith(root)) file = null;
    if (file && fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (!file || !fs.existsSync(file)) {
      res.writeHead(404, headers);
      res.end('not here');
      return;
    }
    headers['Content-Type'] = kTypes[path.extname(file)] || 'application/octet-stream';
    if (options.gzip && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
      headers['Content-Encoding'] = 'gzip';
      res.writeHead(200, headers);
      res.end(gzipped.get(file));
      return;
    }
    res.writeHead(200, headers);
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(options.port || 0, '127.0.0.1', () => {
      const port = server.address().port;
      resolve({ server, log, port, base: `http://127.0.0.1:${port}/`, close: () => server.close() });
    });
  });
}

module.exports = { serve };
