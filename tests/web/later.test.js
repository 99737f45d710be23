// A first visit fetches only what the first screen needs before the game
// starts; the rest comes behind the first frame. The game plays on without
// it, and a picture drawn before its package arrived (a placeholder) is
// drawn properly once it has: the book opened while the rest is held back
// looks, once it is let through, as the Linux game draws it.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const h = require('./harness');
const { pixelDifference } = require('./pictures');

// The call button opens the book at frame 15; its first page has slid in
// well before frame 100.
const kBook = '15 tap 300 930\n';
const kHeldUntil = 100;
const kFrames = 160;
const isLater = (url) => /\/(near-[12]x|later-[a-z0-9]+|toyphone-[a-z]+-later-[12]x)\.data$/.test(new URL(url).pathname);

test('the first screen comes first, the rest behind it, and the game shows the rest once it arrives', async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'toyphone-web-later-'));
  const log = [];
  const s = await h.session({ files: { '/book.txt': kBook }, log });
  try {
    const page = await s.browser.newPage();
    page.problems = [];
    page.on('pageerror', (e) => page.problems.push('page: ' + e.message));
    page.on('console', (m) => {
      if (m.type() === 'error') page.problems.push('console: ' + m.text());
    });
    page.cdp = await page.createCDPSession();
    await page.setViewport({ width: h.kRoomW, height: h.kRoomH, deviceScaleFactor: 1, hasTouch: true });
    // The packages behind the first frame are held back until let go.
    const held = [];
    let letGo = false;
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      if (isLater(request.url()) && !letGo) held.push(request);
      else request.continue();
    });
    await page.goto(s.site.base + `?offline=1&seed=15&frames=${kFrames}&script=book.txt`);
    await h.waitFrame(page, kHeldUntil);

    // The game went on without them: the book is open, its pictures not
    // there. They are fetched one after the other, the first taps' first.
    assert.deepEqual(held.map((r) => new URL(r.url()).pathname), ['/near-1x.data']);
    const has = (file) => h.read(page, `(() => { try { Module.FS.stat('${file}'); return true; } catch (e) { return false; } })()`);
    assert.equal(await has('/assets/sprites/1x/spr_horse.png'), false);
    assert.equal(await has('/assets/sprites/1x/bg_main.png'), true);
    assert.equal(await has('/assets/sounds/snd_horse.ogg'), false);
    assert.equal(await has('/assets/sounds/snd5.ogg'), true);
    assert.ok(!log.some((p) => /later/.test(p)), 'the page asked its server for a later package before it was let go');
    assert.equal(await h.read(page, "navigator.serviceWorker.getRegistration().then((r) => !!r)"), false,
      'the service worker was registered before the game had its packages');

    letGo = true;
    for (const request of held) request.continue();
    await h.waitEnded(page);
    assert.equal(await has('/assets/sprites/1x/spr_horse.png'), true);
    assert.equal(await has('/assets/sounds/snd_horse.ogg'), true);

    const shot = path.join(work, 'linux.png');
    const script = path.join(work, 'book.txt');
    fs.writeFileSync(script, kBook);
    const run = spawnSync(h.nativeGame(), [
      '--headless', '--offline', '--seed', '15', '--frames', String(kFrames), '--script', script,
      '--data-dir', path.join(work, 'data'), '--screenshot', `${kFrames}:${shot}`,
    ]);
    assert.equal(run.status, 0, String(run.stderr));
    const diff = await pixelDifference(page, await page.screenshot({ encoding: 'base64' }), fs.readFileSync(shot).toString('base64'));
    assert.ok(diff.mean < 4, `the book differs from the Linux game's by ${diff.mean.toFixed(2)} levels on average`);
    assert.ok(diff.far < 0.01, `${(diff.far * 100).toFixed(2)} % of the book's pixels differ by more than a quarter`);
    assert.deepEqual(page.problems, []);
  } finally {
    await s.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
});
