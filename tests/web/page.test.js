// The page as a visitor meets it: it loads with no error, names a web app
// manifest whose icons are there, registers its service worker, and shows
// the main screen as the Linux game draws it.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const h = require('./harness');
const { pixelDifference } = require('./pictures');

test('the page loads with no error, installable, with its service worker', async () => {
  const s = await h.session();
  try {
    const page = await h.openGame(s, { offline: 1 });
    await h.waitFrame(page, 30);
    const found = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const manifest = await (await fetch(link.href)).json();
      const icons = [];
      for (const icon of manifest.icons) {
        const r = await fetch(new URL(icon.src, link.href));
        icons.push({ src: icon.src, sizes: icon.sizes, ok: r.ok, type: r.headers.get('content-type') });
      }
      const registration = await navigator.serviceWorker.ready;
      return { manifest, icons, worker: !!registration.active };
    });
    assert.equal(found.manifest.display, 'fullscreen');
    assert.equal(found.manifest.start_url, './');
    assert.ok(found.icons.some((i) => i.sizes === '512x512'), 'no 512-pixel icon');
    for (const icon of found.icons) assert.ok(icon.ok, `the icon ${icon.src} is missing`);
    assert.ok(found.worker, 'no active service worker');
    assert.deepEqual(page.problems, []);
  } finally {
    await s.close();
  }
});

test('the main screen looks as the Linux game draws it', async (t) => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'toyphone-web-shot-'));
  const s = await h.session();
  try {
    const shot = path.join(work, 'linux.png');
    const run = spawnSync(h.nativeGame(), [
      '--headless', '--offline', '--seed', '15', '--frames', '30', '--data-dir', path.join(work, 'data'),
      '--screenshot', `30:${shot}`,
    ]);
    assert.equal(run.status, 0, String(run.stderr));
    const page = await h.openGame(s, { offline: 1, seed: 15, frames: 30 });
    await h.waitEnded(page);
    const web = await page.screenshot({ encoding: 'base64' });
    const diff = await pixelDifference(page, web, fs.readFileSync(shot).toString('base64'));
    assert.deepEqual(diff.sizes, [600, 1024, 600, 1024]);
    t.diagnostic(`mean difference ${diff.mean.toFixed(2)}, far ${(diff.far * 100).toFixed(3)} %`);
    // The same pictures, drawn by WebGL here and by SDL's software renderer
    // there: edges differ by a shade, nothing more.
    assert.ok(diff.mean < 4, `pictures differ by ${diff.mean.toFixed(2)} levels on average`);
    assert.ok(diff.far < 0.01, `${(diff.far * 100).toFixed(2)} % of the pixels differ by more than a quarter`);
    assert.deepEqual(page.problems, []);
  } finally {
    await s.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
});

// Each language's pictures are a package of their own: a visitor fetches
// only the one of the browser's language (none for English), and the
// service worker keeps it for the next visit without the network.
test('only the pictures of the browser\'s language are fetched, and kept for offline play', async () => {
  const log = [];
  const s = await h.session({ log });
  try {
    const german = () => {
      Object.defineProperty(Navigator.prototype, 'language', { get: () => 'de-DE' });
      Object.defineProperty(Navigator.prototype, 'languages', { get: () => ['de-DE', 'de'] });
    };
    const page = await h.openGame(s, { offline: 1 }, undefined, german);
    await h.waitFrame(page, 10);
    // (The worker fetches them once more to keep them.)
    const packages = () => [...new Set(log.filter((p) => /^\/toyphone-[a-z]+-[12]x\.(js|data)/.test(p)))].sort();
    assert.deepEqual(packages(), ['/toyphone-de-1x.data', '/toyphone-de-1x.js']);
    assert.deepEqual(await h.read(page, "Module.FS.readdir('/assets/sprites').filter((n) => /^[a-z]+$/.test(n) && n !== 'en')"), ['de']);
    assert.deepEqual(page.problems, []);
    await h.waitFor(page, "caches.keys().then((n) => caches.open(n[0])).then((c) => c.match('toyphone-de-1x.data')).then((r) => !!r)");
    await page.close();

    const english = await h.openGame(s, { offline: 1 });
    await h.waitFrame(english, 10);
    assert.deepEqual(packages(), ['/toyphone-de-1x.data', '/toyphone-de-1x.js'], 'an English page fetched a language package');
    assert.deepEqual(english.problems, []);
  } finally {
    await s.close();
  }
});

// A page starts with the pictures of the one size its canvas shows (the
// room's own on a 600 x 1024 canvas, twice it at a pixel density of 2 or
// on a canvas larger than the room); the service worker then keeps both
// sizes, so that a later visit offline plays at either.
test('the page loads the pictures of its screen\'s size, the worker keeps both', async () => {
  const s = await h.session();
  try {
    const cases = [
      { view: { width: 600, height: 1024, deviceScaleFactor: 1 }, size: '1x' },
      { view: { width: 360, height: 640, deviceScaleFactor: 3 }, size: '2x' },
      { view: { width: 1280, height: 1100, deviceScaleFactor: 1 }, size: '2x' },
      { view: { width: 400, height: 800, deviceScaleFactor: 1 }, size: '1x' },
    ];
    for (const { view, size } of cases) {
      const page = await h.openGame(s, { offline: 1 }, view);
      await h.waitFrame(page, 10);
      const what = `${view.width} x ${view.height} at ${view.deviceScaleFactor}`;
      const shown = await h.read(page, `(() => {
        const has = (p) => { try { Module.FS.stat(p); return true; } catch (e) { return false; } };
        return { one: has('/assets/sprites/1x/bg_main.png'), two: has('/assets/sprites/bg_main.png') };
      })()`);
      assert.deepEqual(shown, { one: size === '1x', two: size === '2x' }, what);
      assert.deepEqual(page.problems, [], what);
      await page.close();
    }
    const page = await h.openGame(s, { offline: 1 });
    await h.waitFor(page, `navigator.serviceWorker.ready.then(async (r) => {
      const c = await caches.open((await caches.keys())[0]);
      return !!r.active && !!(await c.match('pictures-1x.data')) && !!(await c.match('pictures-2x.data'));
    })`);
    await page.close();
  } finally {
    await s.close();
  }
});
