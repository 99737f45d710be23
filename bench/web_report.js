// The web edition's figures, beside the desktop window's (README,
// Performance): what a first visit transfers (gzip), the time from the
// navigation to the first frame in a fresh profile and again from the
// service worker's cache, the tab's idle CPU on the main screen, and the
// longest frame of work of a scripted road (a call from the book, keys,
// the latch and the gate, the grown-ups' screen), each at 1x (a 600 x 1024
// page) and 2x (the same at a pixel density of 2); and how soon what a
// first visit fetches behind the first frame has arrived, over loopback and
// on a slow connection. Run by `make bench-web`:
//   node bench/web_report.js WEB_DIR RUNS
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/harness');

const web = path.resolve(process.argv[2] || 'build-web/web');
const runs = Number(process.argv[3] || 3);
process.env.TOYPHONE_WEB_DIR = web;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const range = (xs) => `${median(xs).toFixed(0)} (${Math.min(...xs).toFixed(0)}..${Math.max(...xs).toFixed(0)})`;

// The files' sizes, as they are and gzipped.
function sizes(files) {
  let raw = 0;
  let gz = 0;
  for (const f of files) {
    const bytes = fs.readFileSync(path.join(web, f));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gz };
}

// What an English visitor's browser fetches for a screen that shows the
// pictures at SIZE (1x or 2x) before the first frame: the page and what it
// names, the game, its own package and the first screen's pictures of that
// size. Behind the first frame it fetches the rest (the other sounds and
// pictures of that size) and the service worker then keeps everything
// (the pictures of the other size too).
function firstVisitBytes(size) {
  const other = size === '1x' ? '2x' : '1x';
  return {
    first: sizes(['index.html', 'page.js', 'page.css', 'manifest.webmanifest', 'icons/icon-128.png', 'icons/icon-256.png',
      'toyphone.js', 'toyphone.wasm', 'toyphone.data.js', 'toyphone.data', `pictures-${size}.js`, `pictures-${size}.data`]),
    later: sizes([`near-${size}.js`, `near-${size}.data`, 'later-sounds.js', 'later-sounds.data', `later-${size}.js`, `later-${size}.data`]),
    behind: sizes(['sw.js', `pictures-${other}.js`, `pictures-${other}.data`, `near-${other}.js`, `near-${other}.data`,
      `later-${other}.js`, `later-${other}.data`]),
  };
}

// A slow phone connection, in DevTools' network emulation: 1.6 Mbit/s
// down, 750 kbit/s up, 150 ms of latency.
const kSlow = { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: 93750 };

async function measure(view) {
  const cold = [];
  const warm = [];
  const idle = [];
  const longest = [];
  const longestAt = [];
  const near = [];
  const rest = [];
  const slowFirst = [];
  const slowNear = [];
  const slowRest = [];
  for (let i = 0; i < runs; i++) {
    const s = await h.session({ files: { '/road.txt': fs.readFileSync(h.sourceFile('road.txt')) } });
    try {
      const first = await h.openGame(s, { offline: 1 }, view);
      await h.waitFrame(first, 10);
      cold.push(await h.read(first, 'toyphone.firstFrameMs'));
      await h.waitFor(first, 'toyphone.laterArrivedMs > 0');
      near.push(await h.read(first, 'toyphone.nearArrivedMs'));
      rest.push(await h.read(first, 'toyphone.laterArrivedMs'));
      await h.waitFor(first, 'navigator.serviceWorker.ready.then((r) => !!r.active)');
      await first.close();
      const again = await h.openGame(s, { offline: 1 }, view);
      await h.waitFrame(again, 30);
      warm.push(await h.read(again, 'toyphone.firstFrameMs'));
      await new Promise((r) => setTimeout(r, 1000));
      await again.cdp.send('Performance.enable');
      const busy = async () => (await again.cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
      const t0 = Date.now();
      const b0 = await busy();
      await new Promise((r) => setTimeout(r, 5000));
      idle.push((100 * (await busy() - b0)) / ((Date.now() - t0) / 1000));
      await again.close();
      const road = await h.openGame(s, { offline: 1, seed: 15, frames: 480, script: 'road.txt' }, view);
      await h.waitEnded(road, 90000);
      longest.push(await h.read(road, 'toyphone.longestFrameMs'));
      longestAt.push(await h.read(road, 'toyphone.longestFrame'));
    } finally {
      await s.close();
    }
    // A first visit on the slow connection (a fresh profile of its own),
    // from a server that sends the files gzipped.
    const slow = await h.session({ gzip: true });
    try {
      const page = await slow.browser.newPage();
      await page.setViewport({ ...view, hasTouch: true });
      page.cdp = await page.createCDPSession();
      await page.cdp.send('Network.enable');
      await page.cdp.send('Network.emulateNetworkConditions', kSlow);
      await page.goto(slow.site.base + '?offline=1');
      await h.waitFrame(page, 1, 120000);
      slowFirst.push(await h.read(page, 'toyphone.firstFrameMs'));
      await h.waitFor(page, 'toyphone.laterArrivedMs > 0', 120000);
      slowNear.push(await h.read(page, 'toyphone.nearArrivedMs'));
      slowRest.push(await h.read(page, 'toyphone.laterArrivedMs'));
    } finally {
      await slow.close();
    }
  }
  return { cold, warm, idle, longest, longestAt, near, rest, slowFirst, slowNear, slowRest };
}

(async () => {
  const bytes = { one: firstVisitBytes('1x'), two: firstVisitBytes('2x') };
  const one = await measure({ width: 600, height: 1024, deviceScaleFactor: 1 });
  const two = await measure({ width: 600, height: 1024, deviceScaleFactor: 2 });
  const mib = (b) => (b / 1048576).toFixed(2);
  for (const [size, b] of [['1x', bytes.one], ['2x', bytes.two]])
    console.log(`first visit at ${size}: ${mib(b.first.gz)} MiB gzipped (${mib(b.first.raw)} MiB as files) before the first frame, ` +
      `${mib(b.later.gz)} MiB behind it, then ${mib(b.behind.gz)} MiB more that the service worker keeps`);
  console.log('| figure | 1x | 2x |');
  console.log('|---|---|---|');
  console.log(`| navigation to first frame, fresh profile (ms) | ${range(one.cold)} | ${range(two.cold)} |`);
  console.log(`| navigation to first frame, from the service worker (ms) | ${range(one.warm)} | ${range(two.warm)} |`);
  console.log(`| navigation to the first taps' pictures, fresh profile (ms) | ${range(one.near)} | ${range(two.near)} |`);
  console.log(`| navigation to the rest's arrival, fresh profile (ms) | ${range(one.rest)} | ${range(two.rest)} |`);
  console.log(`| the same on a slow connection: first frame (ms) | ${range(one.slowFirst)} | ${range(two.slowFirst)} |`);
  console.log(`| the same on a slow connection: the first taps' pictures (ms) | ${range(one.slowNear)} | ${range(two.slowNear)} |`);
  console.log(`| the same on a slow connection: the rest's arrival (ms) | ${range(one.slowRest)} | ${range(two.slowRest)} |`);
  const pct = (xs) => `${median(xs).toFixed(2)} (${Math.min(...xs).toFixed(2)}..${Math.max(...xs).toFixed(2)})`;
  console.log(`| idle CPU, main screen, the tab's main thread (% of a core) | ${pct(one.idle)} | ${pct(two.idle)} |`);
  console.log(`| longest frame of work, the road (ms) | ${pct(one.longest)} | ${pct(two.longest)} |`);
  console.log(`(the longest frames were frames ${one.longestAt.join(', ')} at 1x, ${two.longestAt.join(', ')} at 2x)`);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
