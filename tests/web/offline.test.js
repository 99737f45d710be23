// After one visit the service worker has every file of the game: a second
// load with the network switched off (DevTools' network emulation, and the
// page's server stopped besides) starts the game, and it plays.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

test('a second visit plays with no network', async () => {
  const s = await h.session();
  try {
    const first = await h.openGame(s, { offline: 1 });
    await h.waitFrame(first, 10);
    // Everything the worker keeps is in its cache once it is active.
    await h.waitFor(
      first,
      `navigator.serviceWorker.ready.then(async (r) => {
         const names = await caches.keys();
         if (!r.active || names.length !== 1) return false;
         const kept = await (await caches.open(names[0])).keys();
         return kept.length >= 10;
       })`
    );
    const kept = await h.read(first, "caches.keys().then((n) => caches.open(n[0])).then((c) => c.keys()).then((k) => k.map((r) => new URL(r.url).pathname))");
    for (const file of ['/', '/index.html', '/page.js', '/toyphone.js', '/toyphone.wasm', '/toyphone.data', '/manifest.webmanifest'])
      assert.ok(kept.includes(file), `the service worker does not keep ${file}`);
    await first.close();
    await new Promise((resolve) => s.site.server.close(resolve));
    s.site.server.closeAllConnections?.();

    const page = await s.browser.newPage();
    page.problems = [];
    page.on('pageerror', (e) => page.problems.push('page: ' + e.message));
    page.cdp = await page.createCDPSession();
    await page.setViewport({ width: 600, height: 1024, hasTouch: true });
    await page.cdp.send('Network.enable');
    await page.cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.goto(s.site.base + '?trace=1&frames=60&seed=15');
    await h.waitFrame(page, 10);
    await h.tap(page, 300, 480);
    await h.waitEnded(page);
    const sounds = h.parse(await h.traceOf(page)).filter((l) => l.ev === 'sound').map((l) => l.name);
    assert.deepEqual(sounds, ['snd5']);
    assert.equal(await h.read(page, 'navigator.serviceWorker.controller !== null'), true);
    assert.deepEqual(page.problems, []);
  } finally {
    await s.close();
  }
});
